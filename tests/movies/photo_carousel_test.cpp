// The mission movie's photo carousel, driven with pictures of its own: one plain colour per photo, so that what is on
// screen tells which photo it is.
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/resources/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "movies/carousel/carousel_lists.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom::Movies;

namespace {

constexpr int PHOTOS = 10;

/// Light, well-separated hues, photo by photo.
Color32 ColourOf(int photo) {
    static constexpr Color32 COLOURS[] = {{230, 90, 80},  {90, 200, 110}, {80, 140, 230}, {230, 200, 80},
                                          {200, 90, 220}, {80, 210, 210}, {240, 150, 60}, {150, 150, 150},
                                          {120, 90, 200}, {210, 230, 120}};
    return COLOURS[photo % std::size(COLOURS)];
}

/// Screen pixels from the bottom left, as the carousel counts them.
Color32 PixelAt(const Image& image, Vector2 at) {
    return image.At(int(at.x), int(at.y));
}

struct Carousel : testing::Test {
    Testing::UiStage stage{
        {.width = 1280, .height = 720, .dpi = Testing::DESKTOP_DPI, .makeRun = Testing::Runs::Movies}};
    SceneObject& player = SceneObject::Create("FormMovie");
    PhotoCarousel& carousel = PhotoCarousel::Attach(player);
    /// Every picture asked for, in order.
    std::vector<std::string> loads;

    Carousel() {
        carousel.pictures = {.load = [this](const std::string& path) -> TexturePtr {
                                 loads.push_back(path);
                                 const int photo = std::stoi(path.substr(path.find_last_of('/') + 2));
                                 return Texture::Create(Image::Filled(12, 8, ColourOf(photo)));
                             },
                             .exists = [](const std::string&) { return false; }};
        stage.Step();
    }

    void Show(int count) {
        auto photos = std::make_shared<PhotoList>("Photos/");
        for (int i = 0; i < count; ++i)
            photos->Add(fmt::format("t{}", i), fmt::format("p{}", i), fmt::format("Photo {}", i));
        carousel.SetPhotos(photos);
    }

    PhotoCarousel::ThumbnailList& Strip() { return *carousel.Strip(); }
    Item& Thumb(int id) { return *Strip()[id]; }
    float ThumbY(int id) { return Thumb(id).position().y; }
    Vector2 ThumbCentre(int id) {
        const Vector3 at = Thumb(id).go()->Position();
        return {at.x, at.y};
    }
};

} // namespace

TEST(CarouselRounding, HalvesGoToTheEvenPixel) {
    const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.49f, 0}, {7.51f, 8}};
    for (const auto& [value, pixel] : cases)
        EXPECT_EQ(RoundHalfEven(value), pixel) << value;
}

TEST_F(Carousel, AnEmptyListBuildsNoStripAndNoListLeavesAnEmptyOne) {
    Show(0);
    EXPECT_EQ(carousel.Strip(), nullptr);
    Show(3);
    ASSERT_NE(carousel.Strip(), nullptr);
    carousel.SetPhotos(nullptr);
    EXPECT_EQ(carousel.Strip(), nullptr);
    EXPECT_TRUE(carousel.Photos().empty());
    EXPECT_EQ(carousel.Object().Children().size(), 0U);
    carousel.Fade(0.5f); // nothing to fade, and no fault
    stage.Wait(0.5);
}

/// The step between thumbnails is a setting of the scene: one under a pixel lays out no strip, where it divided by
/// zero.
TEST_F(Carousel, AStepUnderAPixelBuildsNoStrip) {
    for (const int step : {0, -120}) {
        carousel.ThumbStep = step;
        Show(3);
        EXPECT_EQ(carousel.Strip(), nullptr) << step;
        EXPECT_EQ(carousel.Photos().count(), 3);
        stage.Wait(0.5);
    }
    carousel.ThumbStep = 120;
    Show(3);
    EXPECT_NE(carousel.Strip(), nullptr);
}

TEST_F(Carousel, PlacesTheStripInOrderBelowItsOriginWithTheLimitsOfTheScreen) {
    Show(PHOTOS);
    EXPECT_EQ(Strip().upperLimit(), 80);
    EXPECT_EQ(Strip().lowerLimit(), 630);
    const float origin = carousel.Object().Position().y;
    EXPECT_EQ(origin, 360);
    for (int id = 0; id < PHOTOS; ++id) {
        EXPECT_EQ(Thumb(id).go()->Name(), fmt::format("PhotoCarouselThumb{}", id));
        EXPECT_EQ(ThumbY(id), origin - 120 * (id + 3)) << id;
        EXPECT_EQ(Thumb(id).path(), fmt::format("Photos/t{}", id));
        EXPECT_EQ(Thumb(id).bigPicPath(), fmt::format("Photos/p{}", id));
    }
    // Only the first thumbnail is on screen; its neighbour below is loaded with it, and no other.
    EXPECT_EQ(loads, (std::vector<std::string>{"Photos/t0", "Photos/t1"}));
    EXPECT_TRUE(Thumb(0).go()->ActiveSelf());
    EXPECT_TRUE(Thumb(1).go()->ActiveSelf());
    EXPECT_FALSE(Thumb(2).go()->ActiveSelf());
    EXPECT_EQ(Thumb(2).material()->MainTexture(), DummyTexture());
}

TEST(CarouselScreens, PutsTheFirstThumbnailFourStepsBelowOnATallerScreen) {
    Testing::UiStage stage{
        {.width = 1920, .height = 1080, .dpi = Testing::DESKTOP_DPI, .makeRun = Testing::Runs::Movies}};
    SceneObject& player = SceneObject::Create("FormMovie");
    PhotoCarousel& carousel = PhotoCarousel::Attach(player);
    carousel.pictures = {.load = [](const std::string&) { return Texture::Create(Image::Filled(2, 2)); }};
    auto photos = std::make_shared<PhotoList>();
    photos->Add("a", "A", "");
    photos->Add("b", "B", "");
    carousel.SetPhotos(photos);
    EXPECT_EQ((*carousel.Strip())[0]->position().y, 540 - 4 * 120);
    EXPECT_EQ(carousel.Strip()->lowerLimit(), 1080 - 90);
}

TEST_F(Carousel, DriftsUpAtFortyPixelsASecondLoadingAndFreeingAsItGoes) {
    Show(PHOTOS);
    // It begins a little past its lower end, the first thumbnail's top 60 pixels up, and springs to 80 at once.
    EXPECT_EQ(Strip().upper(), 60);
    stage.Wait(0.5);
    const float start = ThumbY(0);
    EXPECT_GT(Strip().upper(), 80);
    stage.Wait(1);
    EXPECT_NEAR(ThumbY(0) - start, 40, 0.8);
    stage.Wait(9); // 400 pixels further up: thumbnails 0 to 4 are on screen
    ASSERT_NEAR(ThumbY(0) - start, 400, 0.8);
    for (int id = 0; id < PHOTOS; ++id)
        EXPECT_EQ(Thumb(id).loaded(), id <= 5) << id;
    // Objects sit on whole pixels while the list keeps the fractions.
    for (int id = 0; id < PHOTOS; ++id)
        EXPECT_EQ(Thumb(id).go()->Position().y, RoundHalfEven(ThumbY(id)));
    // It stops where the last thumbnail's bottom reaches its resting place below the top.
    stage.Wait(40);
    EXPECT_NEAR(Strip().lower(), 630, 1);
    EXPECT_TRUE(Strip().isUpperPosition());
    const float rested = ThumbY(0);
    stage.Wait(2);
    EXPECT_EQ(ThumbY(0), rested);
    EXPECT_FALSE(Thumb(0).loaded()); // far above the screen now
    EXPECT_EQ(Thumb(0).material()->MainTexture(), DummyTexture());
}

TEST_F(Carousel, AFlingIsCappedAndSlowsDownAndAStripPastALimitSpringsBack) {
    Show(PHOTOS);
    Strip().OnBegin(0, {});
    Strip().OnSlide({0, 100}, 1.0f / 60); // 3000 pixels a second, half of the finger's speed
    Strip().OnEnd(0);
    EXPECT_EQ(carousel.Zoom(), nullptr) << "a fling is no tap";
    const float before = ThumbY(0);
    Strip().Advance(0.02f);
    EXPECT_FLOAT_EQ(ThumbY(0) - before, (40 + 1750) * 0.02f);
    EXPECT_FLOAT_EQ(Strip().speed(), 1750 - 1200 * 0.02f);
    for (int i = 0; i < 40; ++i)
        Strip().Advance(0.02f);
    EXPECT_FLOAT_EQ(Strip().speed(), 1750 - 41 * 24.0f);

    // Pulled down past the upper limit and left there, it returns at 30 times its whole-pixel overshoot a second.
    carousel.SetPhotos(std::make_shared<PhotoList>(carousel.Photos()));
    Strip().MoveItems(-100.25f); // the first thumbnail's top at 60 - 100.25 + 0 = -40.25: 120.25 past the limit
    const float out = Strip().OutOfBounds();
    EXPECT_FLOAT_EQ(out, -120.25f);
    const float y = ThumbY(0);
    Strip().Advance(0.02f);
    EXPECT_FLOAT_EQ(ThumbY(0) - y, 30 * 120 * 0.02f);
    carousel.SetAutoscroll(false); // so that it rests where the spring leaves it
    stage.Wait(1);
    EXPECT_GE(Strip().upper(), 79);
    EXPECT_LE(Strip().upper(), 81);
}

TEST_F(Carousel, TellsATapFromADrag) {
    struct Case {
        const char* name;
        Vector2 move;
        Vector2 slide;
        float seconds;
        bool tap;
    };
    const Case cases[] = {
        {"still", {}, {}, 1.0f / 60, true},
        {"sideways", {40, 0}, {5, 0}, 1.0f / 60, true},
        {"slow but vertical", {0, 1}, {0, 1}, 1.0f / 60, false},
        {"flung", {}, {0, 20}, 1.0f / 60, false},
        {"released with no time since its last step", {}, {}, 0, true},
    };
    for (const Case& each : cases) {
        Show(PHOTOS);
        int clicks = 0;
        carousel.Clicked.Connect(carousel, [&] { ++clicks; });
        Strip().OnBegin(1, {});
        if (each.move != Vector2{})
            Strip().OnMove({}, each.move);
        Strip().OnSlide(each.slide, each.seconds);
        Strip().OnEnd(1);
        EXPECT_EQ(clicks, each.tap ? 1 : 0) << each.name;
        EXPECT_EQ(Strip().selected(), each.tap ? 1 : 0) << each.name;
        carousel.Clicked.Clear();
    }
}

TEST_F(Carousel, ATapZoomsToBigPicturesAndATapOnOneZoomsBack) {
    Show(PHOTOS);
    stage.Wait(5); // 200 pixels up: thumbnails 0 and 1 on screen
    int clicks = 0, backs = 0;
    carousel.Clicked.Connect(carousel, [&] { ++clicks; });
    carousel.BigPicClicked.Connect(carousel, [&] { ++backs; });

    stage.Tap(ThumbCentre(1));
    EXPECT_EQ(clicks, 1);
    ASSERT_NE(carousel.Zoom(), nullptr);
    EXPECT_EQ(loads.back(), "Photos/t1") << "without a full picture, the thumbnail's";
    EXPECT_EQ(Strip().selected(), 1);
    stage.Wait(0.1); // half way: between the thumbnail and the full screen
    const Vector3 scale = carousel.Zoom()->go()->LocalScale();
    EXPECT_GT(scale.x, 1.5f);
    EXPECT_LT(scale.x, 1280.0f / 180);
    stage.Wait(0.2);
    EXPECT_EQ(carousel.Zoom(), nullptr);
    ASSERT_NE(carousel.BigPictures(), nullptr);
    auto& big = *carousel.BigPictures();
    stage.Wait(0.5);
    // Picture 1 fills the screen's width, the others lie beside it.
    EXPECT_EQ(big.selected(), 1);
    EXPECT_NEAR(big[1]->position().x, 640, 1);
    EXPECT_EQ(big[1]->go()->Name(), "PhotoCarouselBigPic1");
    // The 4:3 picture is seen whole on the 16:9 screen, its full height and centred.
    EXPECT_NEAR(big[1]->go()->GetComponent<PhotoCarouselItem>()->xy_width, 960, 0.01);
    EXPECT_NEAR(big[1]->bounds().Size().y, 720, 0.01);
    EXPECT_NEAR(big[2]->position().x - big[1]->position().x, 1280, 0.01);

    // A host that has the full picture is given a texture to fill on its page, and none for a page that is not there.
    const TexturePtr hosted = carousel.CassiniPictureLoaded("Photos/p1", 1);
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(big[1]->material()->MainTexture(), hosted);
    EXPECT_EQ(carousel.CassiniPictureLoaded("Photos/p99", 99), nullptr);

    // A tap on a thumbnail now only says so.
    carousel.Strip()->OnBegin(0, {});
    carousel.Strip()->OnEnd(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(carousel.Zoom(), nullptr);

    // Dragged by less than half a page they settle back; flung, on the next page, and tell the strip.
    stage.Drag({900, 360}, {500, 360});
    stage.Wait(1);
    EXPECT_NEAR(big[1]->position().x, 640, 1);
    stage.Fling({900, 360}, {700, 360});
    stage.Wait(1);
    EXPECT_NEAR(big[2]->position().x, 640, 1);
    EXPECT_EQ(big.selected(), 2);
    EXPECT_EQ(Strip().selected(), 2);

    stage.Tap({640, 360});
    ASSERT_NE(carousel.Zoom(), nullptr);
    stage.Step(2);
    EXPECT_EQ(carousel.BigPictures(), nullptr) << "dropped as the zoom back starts";
    EXPECT_EQ(backs, 0);
    stage.Wait(0.3);
    EXPECT_EQ(carousel.Zoom(), nullptr);
    EXPECT_EQ(backs, 1);
    // The strip holds the tapped picture at its origin.
    EXPECT_NEAR(ThumbY(2), carousel.Object().Position().y, 40 * 0.4);
}

TEST_F(Carousel, BigPicturesSettleByTheDirectionOfTheRelease) {
    Show(PHOTOS);
    carousel.Strip()->setSelected(3);
    // The zoom shows the full picture where there is one.
    carousel.pictures.exists = [](const std::string& file) { return file == "Photos/p3.dds"; };
    carousel.ZoomIn(3);
    EXPECT_EQ(loads.back(), "Photos/p3");
    stage.Wait(0.5);
    ASSERT_NE(carousel.BigPictures(), nullptr);
    auto& big = *carousel.BigPictures();
    EXPECT_NEAR(big[3]->position().x, 640, 1);
    struct Case {
        float pulled;
        Vector2 release;
        int settles;
    };
    // Pulled left by a third of a page: nearest boundary with no movement, the next one left or right otherwise.
    const Case cases[] = {
        {-400, {0, 0}, 3}, {-400, {-5, 0}, 4}, {-400, {5, 0}, 3}, {-900, {0, 0}, 4}, {-900, {8, 0}, 3}};
    for (const Case& each : cases) {
        carousel.SetSelected(3);
        stage.Wait(1);
        big.OnBegin(3, {});
        big.OnMove({}, {each.pulled, 0});
        big.OnSlide(each.release, 1.0f / 60);
        big.OnEnd(3);
        stage.Wait(1);
        EXPECT_NEAR(big[each.settles]->position().x, 640, 1) << each.pulled << " " << each.release.x;
    }
}

TEST_F(Carousel, FadesTheThumbnailsAndByTheirHeightOnTheScreen) {
    Show(PHOTOS);
    carousel.Fade(2);
    EXPECT_EQ(Thumb(0).material()->GetColor().a, 1);
    carousel.Fade(0.25f);
    for (int id = 0; id < PHOTOS; ++id)
        EXPECT_EQ(Thumb(id).material()->GetColor().a, 0.25f);
    // The mask is read at 1 - y / H at every point of a thumbnail.
    const Material& material = *Thumb(0).material();
    const Vector2 scale = material.GetTextureScale(PhotoCarousel::alphaTexture);
    const Vector2 offset = material.GetTextureOffset(PhotoCarousel::alphaTexture);
    const float y = ThumbY(0);
    for (const float v : {0.0f, 0.5f, 1.0f})
        EXPECT_NEAR(v * scale.y + offset.y, 1 - (y - 60 + 120 * v) / 720, 1e-5) << v;
}

TEST_F(Carousel, SurvivesTheDestructionOfWhatItsHandlersRunIn) {
    // A tap whose listener drops every photo, the tapped thumbnail too, while the tap is still being handled.
    Show(PHOTOS);
    stage.Wait(5);
    carousel.Clicked.Connect(carousel, [this] { carousel.SetPhotos(nullptr); });
    stage.Tap(ThumbCentre(1));
    EXPECT_EQ(carousel.Strip(), nullptr);
    EXPECT_EQ(carousel.Zoom(), nullptr);
    stage.Wait(0.5);

    // The whole movie gone in the middle of a zoom.
    carousel.Clicked.Clear();
    Show(PHOTOS);
    carousel.ZoomIn(0);
    stage.Step(3);
    player.Destroy();
    stage.Wait(0.5);
    EXPECT_EQ(Scene::Find("FormMovie/photos/PhotoCarousel"), nullptr);
}

TEST_F(Carousel, IgnoresAZoomOfAThumbnailThatIsNotThere) {
    Show(3);
    carousel.ZoomIn(7);
    carousel.ZoomIn(-1);
    EXPECT_EQ(carousel.Zoom(), nullptr);
    stage.Wait(0.5);
    EXPECT_EQ(carousel.BigPictures(), nullptr);
}

TEST_F(Carousel, ThePictureOnScreen) {
    Show(PHOTOS);
    stage.Step();
    while (ThumbY(0) < 320)
        stage.Step();
    carousel.Fade(0.9f);
    const Image strip = stage.Screenshot("photo_carousel_strip");
    // 320 pixels up: thumbnail 1 at 200 pixels from the bottom, in its own colour, and the dark beside the strip.
    const Vector2 at = ThumbCentre(1);
    EXPECT_NEAR(at.y, 200, 3);
    const Color32 pixel = PixelAt(strip, at);
    EXPECT_NEAR(pixel.g, 0.9 * 200, 12);
    EXPECT_LT(pixel.r, pixel.g);
    EXPECT_EQ(PixelAt(strip, {200, 360}).g, 0);
    carousel.Strip()->setSelected(3);
    carousel.ZoomIn(3);
    stage.Wait(0.5);
    const Image full = stage.Screenshot("photo_carousel_big");
    for (const Vector2 at : {Vector2{640, 360}, Vector2{170, 4}, Vector2{1110, 715}}) {
        const Color32 big = PixelAt(full, at);
        EXPECT_GT(big.r, 200) << at.x;
        EXPECT_GT(big.g, 180) << at.x;
    }
    EXPECT_EQ(PixelAt(full, {150, 360}).r, 0) << "beside the picture";
}
