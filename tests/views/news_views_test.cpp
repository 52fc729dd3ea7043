/// The news views' own parts: the picture controls' crops and deliveries, the pooled sprites, the text's links.
#include "engine/base/strings.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/scene.h"
#include "online/gallery/gallery_image_provider.h"
#include "online/news/news_feed_provider.h"
#include "support/basics/runs.h"
#include "support/engine/scripted_host.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"
#include "ui/text/tag_processing.h"
#include "views/news/news_feed_detail_info.h"
#include "views/news/news_feed_detail_view.h"
#include "views/news/news_feed_picture.h"
#include "views/news/news_feed_view.h"
#include "views/news/picture_item.h"

#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace Orvane::Interface::NewsFeed {
namespace {

using namespace Testing;
using Engine::Vector2;

// The tests tell pictures apart by their size, so one flat colour will do.
Engine::TexturePtr Picture(int width, int height) {
    return Engine::Texture::Create(Engine::Image::Filled(width, height, {200, 100, 50, 255}));
}

/// Pictures in a control of 1000 x 1000 pixels, at a pixel scale of 1.
class PictureControls : public testing::Test {
protected:
    PictureControls() { NewsFeedView::RegisterTemplates(); }

    // Builds a control of type T by hand, with the sprites the tests read, then initializes it and
    // steps once so that its layout is in place before a picture arrives.
    template <class T>
    T& Make() {
        // Filled in by the callback, so Build has to run it before returning; the pointer is used
        // straight afterwards.
        T* made = nullptr;
        stage.Build([&](Engine::SceneObject& root) {
            const Node picture = Attach<T>(root).Size(1000, 1000);
            // A compile-time branch, so that types without a blur sprite need not have that
            // member.
            if constexpr (std::is_same_v<T, NewsFeedDetailPicture>)
                picture->blurImageSprite = AddSprite(picture, "blur", "", "", "Sprite");
            picture->imageSprite = AddSprite(picture, "image", "", "", "Sprite");
            made = picture;
        });
        made->Initialize(&provider, std::nullopt);
        stage.Step();
        return *made;
    }

    UiStage stage{{.makeRun = Testing::Runs::Views}};
    // Declared after the stage, so it is created on a running engine and destroyed before that
    // engine is.
    Service::Gallery::GalleryImageProvider provider{Service::Gallery::GalleryProvider::Instance()};
};

TEST_F(PictureControls, APictureFillsTheControlAndTheFullImageIsShownCloser) {
    NewsFeedPicture& picture = Make<NewsFeedPicture>();
    picture.SetImageId("a");
    picture.ThumbUpdate("a", Picture(2000, 1000));
    stage.Step();
    const Sprite& sprite = *picture.imageSprite;
    // Fitted by height, the picture is 2000 wide in a control of 1000, so the sprite spans two
    // control widths. The spare width is split evenly, which puts the left edge at (2 - 1) / 2 =
    // 0.5.
    EXPECT_EQ(sprite.uv_size, (Vector2{2, 1}));
    EXPECT_FLOAT_EQ(sprite.uv_left, 0.5f);
    EXPECT_FLOAT_EQ(sprite.uv_top, 0);
    EXPECT_EQ(sprite.DesignSize, (Vector2{1000, 1000}));

    // The control has to leave thumbnail mode before the full image is delivered; the closer view
    // is a factor of 1.1 on both axes, so 2 x 1 becomes 2.2 x 1.1.
    picture.SetIsThumb(false);
    picture.ImageUpdate("a", Picture(2000, 1000));
    stage.Step();
    EXPECT_FLOAT_EQ(sprite.uv_size.x, 2.2f);
    EXPECT_FLOAT_EQ(sprite.uv_size.y, 1.1f);
}

TEST_F(PictureControls, DeliveriesForAnotherIdAreDroppedAndTheSameIdAsksNothing) {
    NewsFeedPicture& picture = Make<NewsFeedPicture>();
    int updates = 0;
    picture.imageUpdated.Connect(picture, [&] { ++updates; });
    picture.SetImageId("a");
    // Setting an id may already announce a placeholder, so later counts are compared with this one
    // and not with zero.
    const int afterPlaceholder = updates;
    picture.SetImageId("a");
    EXPECT_EQ(updates, afterPlaceholder) << "the same id is no change";
    picture.SetImageId("b");
    // A delivery can arrive after the control has moved on to another id. Neither the old id's
    // picture nor a null texture for the current id may replace the placeholder or announce an
    // update.
    picture.ThumbUpdate("a", Picture(64, 32));
    picture.ThumbUpdate("b", nullptr);
    EXPECT_EQ(updates, afterPlaceholder + 1) << "only b's placeholder";
    EXPECT_NE(picture.ImageSize(), (Vector2{64, 32}));
    picture.ThumbUpdate("b", Picture(64, 32));
    EXPECT_EQ(picture.ImageSize(), (Vector2{64, 32}));

    // Freed, the picture forgets its id, so that setting it again loads it again.
    picture.DestroyTexture();
    EXPECT_EQ(picture.ImageId(), std::nullopt);
}

TEST_F(PictureControls, ALateThumbnailIsShownAndTheFullImageIsAskedForOnceMore) {
    // A media document in the gallery's cache, with a thumbnail and a full image.
    const std::filesystem::path gallery = stage.Host().services.folders.cache / "Gallery";
    std::filesystem::create_directories(gallery);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. It takes a string as well as encoded image bytes.
    const auto write = [](const std::filesystem::path& file, const auto& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    // The attachments are keyed by width and height, and the file names below repeat those keys:
    // 200x100 belongs to a_200x100.png.
    const std::string document = R"({"_id": "a", "data": {"name": "A"}, "_attachments": {
        "200x100": {"content_type": "image/png"}, "2000x1000": {"content_type": "image/png"}}})";
    write(gallery / "a", document);
    for (const auto& [width, height] : {std::pair(200, 100), std::pair(2000, 1000)})
        write(gallery / ("a_" + std::to_string(width) + "x" + std::to_string(height) + ".png"),
              Engine::Image::Filled(width, height, {10, 20, 30, 255}).EncodePng());
    NewsFeedPicture& picture = Make<NewsFeedPicture>();
    picture.SetImageId("a");
    picture.SetIsThumb(false);
    const Vector2 full{2000, 1000};
    // Loading takes an unknown number of frames, so the test steps until the full size is reported
    // instead of counting steps.
    ASSERT_TRUE(stage.StepUntil([&] { return picture.ImageSize() == full; }));

    // The thumbnail asked for first comes after the full image: shown, it asks for the full image again.
    picture.ThumbUpdate("a", Picture(200, 100));
    // Checked without a step in between, while the thumbnail is still the picture shown.
    EXPECT_EQ(picture.ImageSize(), (Vector2{200, 100}));
    EXPECT_TRUE(stage.StepUntil([&] { return picture.ImageSize() == full; }));
}

TEST_F(PictureControls, TheDetailPictureFadesIntoItsBlurredCopy) {
    NewsFeedDetailPicture& picture = Make<NewsFeedDetailPicture>();
    picture.SetImageId("a");
    picture.ThumbUpdate("a", Picture(1200, 600));
    // The blurred copy is there as soon as the thumbnail is delivered, without a step; 1200 / 6
    // gives its width of 200.
    ASSERT_TRUE(picture.BlurTexture());
    EXPECT_EQ(picture.BlurTexture()->Width(), 200) << "a sixth of the picture";
    for (const float progress : {0.0f, 1.0f}) {
        // Progress drives fade and zoom together: halfway, the sharp picture would have an alpha
        // of 0.5 and a height factor of 1.05.
        picture.modeProgress = progress;
        stage.Step();
        EXPECT_FLOAT_EQ(picture.imageSprite->alpha, 1 - progress);
        EXPECT_FLOAT_EQ(picture.imageSprite->uv_size.y, 1.1f - 0.1f * progress);
        // Both sprites must share one crop, or the picture would seem to shift while it fades.
        EXPECT_EQ(picture.blurImageSprite->uv_size, picture.imageSprite->uv_size);
        // The copy stays opaque throughout, so the sharp picture fades into it and not into what
        // lies behind.
        EXPECT_FLOAT_EQ(picture.blurImageSprite->alpha, 1);
    }
}

TEST_F(PictureControls, TheGalleryPictureFitsAndMorphs) {
    GalleryPicture& picture = Make<GalleryPicture>();
    picture.SetImageId("a");
    picture.ThumbUpdate("a", Picture(2000, 1000));
    picture.SetImageMode(ScaleMode::ASPECT_FIT);
    stage.Step();
    // Fitting a 2:1 picture into 1000 x 1000 keeps the full width and halves the height, with
    // nothing cropped.
    EXPECT_EQ(picture.imageSprite->DesignSize, (Vector2{1000, 500}));
    picture.SetImageMode(ScaleMode::ASPECT_FILL_TO_FIT);
    // The morph starts as a fill, cropped to half its width at full height, and ends as a fit,
    // with the whole picture at half the height. Crop and height have to move together to keep the
    // picture's proportions.
    for (const auto& [progress, uvWidth, height] : {std::tuple(0.0f, 2.0f, 1000.0f), {1.0f, 1.0f, 500.0f}}) {
        picture.modeProgress = progress;
        stage.Step();
        EXPECT_FLOAT_EQ(picture.imageSprite->uv_size.x, uvWidth) << progress;
        EXPECT_FLOAT_EQ(picture.imageSprite->DesignSize.y, height) << progress;
    }
}

TEST(PooledPictures, LeaveWhenOffScreenAndSwapThePlaceholderForABlankTexture) {
    UiStage stage{{.makeRun = Testing::Runs::Views}};
    NewsFeedView::RegisterTemplates();
    Engine::SceneObject& parent = Engine::SceneObject::Create("Pictures");
    // The second argument is the item's index: it names the object, and it is what the callbacks
    // below receive.
    PictureItem& item = PictureItemStorage::ActivateItem(parent, 7);
    EXPECT_EQ(item.Object().Name(), "Pic7");
    EXPECT_EQ(PictureItemStorage::InactiveCount(), 0u);
    // With the default callbacks it stays at the origin with no size.
    stage.Step();
    EXPECT_TRUE(item.Object().ActiveSelf());
    // The item has no area yet, so not even its own centre counts as a hit.
    EXPECT_FALSE(item.HasPoint({0, 0}));

    item.GetItemSize = [](int) { return Vector2{100, 50}; };
    item.GetItemSizeScaled = [](int, bool) { return Vector2{100, 50}; };
    // At 100 wide and centred on -49, the item reaches from -99 to 1, so a strip one unit wide is
    // still on screen. Its height of 50 puts the point at 24 just inside the upper edge at 25.
    item.GetItemPosition = [](int) { return Engine::Vector3{-49, 0, 0}; };
    stage.Step();
    EXPECT_TRUE(item.Object().ActiveSelf());
    EXPECT_TRUE(item.HasPoint({0, 24}));
    EXPECT_FALSE(item.HasPoint({1, 0})) << "the edge is outside";
    EXPECT_TRUE(item.IsDummy());
    // Asking for the texture's id is what swaps the placeholder for a texture of the item's own
    // size, so the call has an effect beyond its result.
    EXPECT_NE(item.GetMainTexID(), 0);
    EXPECT_FALSE(item.IsDummy());
    EXPECT_EQ(item.main->material->MainTexture()->Width(), 100);

    // Two units further left the right edge is at -1, so nothing is visible and the next step
    // returns the item to the pool.
    item.GetItemPosition = [](int) { return Engine::Vector3{-51, 0, 0}; };
    stage.Step();
    EXPECT_FALSE(item.Object().ActiveSelf());
    EXPECT_EQ(PictureItemStorage::InactiveCount(), 1u);
    PictureItem& again = PictureItemStorage::ActivateItem(parent, 8);
    // The pooled item is used again for another index instead of a new one being made, so
    // references to an item outlast its time on screen.
    EXPECT_EQ(&again, &item);
    EXPECT_TRUE(again.IsDummy()) << "each activation shows the placeholder";
}

TEST(NewsText, LinksAreColouredAndOnlyTheirsStayMarkup) {
    // Half of 255 is 127.5, cut down to 127, which is the 7F in the tags below; the alpha is not
    // written.
    const Engine::Color orange{1, 0.5f, 0, 1};
    const struct {
        std::string_view text, coloured;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {R"(<a href="x">one</a> and <a href="y">two</a>)",
         R"(<a href="x"><color=#FF7F00>one</color></a> and <a href="y"><color=#FF7F00>two</color></a>)"},
        // A link that is never closed keeps its text plain; those after it are still coloured.
        {R"(<a href="x">open <a href="y">two</a>)", R"(<a href="x">open <a href="y"><color=#FF7F00>two</color></a>)"},
    };
    for (const auto& [text, coloured] : cases)
        EXPECT_EQ(NewsFeedDetailInfo::HightlightHrefs(text, orange), coloured) << text;

    // Passing true keeps links as markup, while other tags get an invisible word joiner after the
    // opening bracket, so that the tag processing takes them for text.
    const std::string shown = TagProcessing::ShowTagsAsText(R"(<b>bold</b> <a href="x">l</a> <size=90>)", true);
    EXPECT_THAT(shown, testing::HasSubstr(R"(<a href="x">l</a>)"));
    const auto processed = TagProcessing::Process(shown);
    EXPECT_EQ(processed.Hrefs.size(), 1u);
    EXPECT_THAT(Engine::Strings::EncodeUtf8(processed.StringWithoutNonEngineTags),
                testing::HasSubstr("<\u2060b>bold<\u2060/b>"));
    // Passing false turns the links into text as well, so none is found.
    EXPECT_EQ(TagProcessing::Process(TagProcessing::ShowTagsAsText(R"(<a href="x">l</a>)", false)).Hrefs.size(), 0u);
}

/// The news panel on a screen of points (pixel scale 1), with its detail showing one entry.
class NewsDetail : public testing::Test {
protected:
    using Json = Service::Json;

    // The defaults are a small upright screen without an inset; the derived fixtures change just
    // the numbers. The templates are registered before the prefab is created from one of them, and
    // the view is sized before it is fully shown.
    explicit NewsDetail(int width = 320, int height = 568, float bottomInset = 0)
        : stage({.width = width,
                 .height = height,
                 .dpi = DESKTOP_DPI,
                 .prepare =
                     [=](ScriptedHost& host) {
                         // With 320, 568 and 34 the values are 0, 34, 320 and 534; without an
                         // inset they cover the whole screen.
                         host.displays.SetSafeArea({0, bottomInset, float(width), float(height) - bottomInset});
                     },
                 .makeRun = Testing::Runs::Views}) {
        NewsFeedView::RegisterTemplates();
        Service::NewsFeed::NewsFeedProvider::Instance()->Init({}, 20);
        Engine::Scene::Instantiate(std::string("Prefabs/Interface/") + NewsFeedView::TEMPLATE, &stage.Root().Object());
        view = Engine::Scene::FindComponent<NewsFeedView>();
        // As the panel manager opens it.
        view->InitSize();
        view->UpdateAppearanceProgress(1);
        stage.Step();
    }

    // The attachments are empty, so the entry brings no picture of its own and the tests depend on
    // its text and links alone.
    static Service::NewsFeed::NewsFeedItem Item(const Json& links, const std::string& text = "Short.") {
        return {
            Json{{"_id", "medium_2_a"},
                 {"data", {{"name", "Title"}, {"description", text}, {"timestamp", "2019-05-02"}, {"links", links}}},
                 {"_attachments", Json::object()}},
            "en"};
    }

    // A link that is not related gets another relation, which the buttons have to pass over.
    static Json Link(const std::string& title, bool related = true) {
        return {{"href", "https://example.org/" + title}, {"rel", related ? "related" : "other"}, {"title", title}};
    }

    // Activates the detail before handing over the entry, then steps three times so that sizes
    // which depend on one another can settle before they are read.
    NewsFeedDetailInfo& Show(const Service::NewsFeed::NewsFeedItem& item) {
        view->detail->SetActive(true);
        NewsFeedDetailInfo& info = *view->detail->infoControl;
        info.SetNews(item, true);
        stage.Step(3);
        return info;
    }

    // A hidden button is reported as a dash, so the list shows its place as well and no caption
    // left from an earlier entry.
    std::vector<std::string> Captions(const NewsFeedDetailInfo& info) const {
        std::vector<std::string> captions;
        for (const Handle<Button>& button : info.buttons)
            captions.push_back(button->IsActive() ? button->GetChildRecursively<SpriteText>("Text")->Text() : "-");
        return captions;
    }

    UiStage stage;
    NewsFeedView* view = nullptr;
};

TEST_F(NewsDetail, RelatedLinksFillTheButtonsInOrderAndTheHeaderMakesRoomForThem) {
    NewsFeedDetailInfo& info = Show(Item({Link("zero", false), Link("one"), Link("two", false), Link("three")}));
    // The widths below are worked out from a panel of 320, so a different size stops the test
    // here.
    ASSERT_EQ(info.GetSize(true), (Vector2{320, 568}));
    // The first and third links are not related and leave no gap: "one" and "three" move up into
    // the first two buttons.
    EXPECT_THAT(Captions(info), testing::ElementsAre("one", "three", "-"));
    const float withButtons = info.HeaderHeight();
    // Short captions take the narrowest button; both are as wide, side by side and centred.
    for (int i : {0, 1})
        EXPECT_FLOAT_EQ(info.buttons[i]->DesignSize.x, 140) << i;
    // Two buttons of 140 make 280, and the remaining 40 is split into borders of 20.
    EXPECT_FLOAT_EQ(info.buttonsContainer->DesignSize.x, 280);
    EXPECT_FLOAT_EQ(info.buttonsContainer->BorderMax.x, 20);
    EXPECT_FLOAT_EQ(info.FakeOffset(), 0) << "at rest";

    // A single link goes through Json::array, because braces around one value may be read as a
    // copy of that value instead of a list holding it.
    Show(Item(Json::array({Link("only")})));
    EXPECT_THAT(Captions(info), testing::ElementsAre("only", "-", "-"));
    Show(Item(Json::array()));
    EXPECT_THAT(Captions(info), testing::ElementsAre("-", "-", "-"));
    // The title and the date keep their room (at these font sizes a little more than the usual 64 points), and the
    // buttons come below them.
    const float alone = info.HeaderHeight();
    const Control& texts = *info.textContainer;
    EXPECT_GE(alone, NewsFeedDetailInfo::HEADER_HEIGHT);
    // Top border, height and bottom border together must fit in the header, or the text would run
    // into what follows.
    EXPECT_LE(texts.BorderMin.y + texts.DesignSize.y + texts.BorderMax.y, alone);
    // Upright, the row of buttons adds exactly its own height to the header.
    EXPECT_FLOAT_EQ(withButtons, alone + info.buttonsContainer->DesignSize.y);

    // A long caption is held to half the width in portrait, and the other button follows it.
    Show(Item({Link("Antidisestablishmentarianisms-of-the-outer-planets"), Link("x")}));
    for (int i : {0, 1})
        EXPECT_FLOAT_EQ(info.buttons[i]->DesignSize.x, 160) << i;
    // Two buttons of 160 fill the 320 exactly, so no border is left.
    EXPECT_FLOAT_EQ(info.buttonsContainer->BorderMax.x, 0);
}

TEST_F(NewsDetail, TheArrowHidesWhenTheTextFits) {
    NewsFeedDetailInfo& info = Show(Item(Json::array({Link("one")})));
    EXPECT_FALSE(info.CanScrollContent());
    EXPECT_FLOAT_EQ(info.arrowControl->alpha, 0);
    // The second entry differs in the length of its text alone, so the arrow's change comes from
    // the text no longer fitting.
    info.SetNews(Item(Json::array({Link("one")}), std::string(3000, 'x') + " end"), true);
    stage.Step(3);
    ASSERT_TRUE(info.CanScrollContent());
    EXPECT_FLOAT_EQ(info.FakeOffset(), 0);
    EXPECT_FLOAT_EQ(info.arrowControl->alpha, 1) << "at rest, pointing at the text below";
}

// Wider than high, which moves the buttons beside the title instead of below it.
class NewsDetailInLandscape : public NewsDetail {
protected:
    /// A small phone on its side, which the panel fills.
    NewsDetailInLandscape() : NewsDetail(470, 300) {}
};

TEST_F(NewsDetailInLandscape, TheButtonsSitAtTheHeadersTopRightAndTheHeaderStartsAtTheBottom) {
    NewsFeedDetailInfo& info = Show(Item({Link("one"), Link("Antidisestablishmentarianisms-of-the-outer-planets")}));
    // A quarter of 470 is 117.5, rounded to the 118 expected of each button; the title gets the
    // remaining 470 - 236 = 234.
    const Vector2 size = info.GetSize(true);
    ASSERT_GT(size.x, size.y);
    // No border on either axis puts the buttons flush in the corner, so here they add no height to
    // the header.
    EXPECT_EQ(info.buttonsContainer->BorderMax, (Vector2{0, 0}));
    EXPECT_GE(info.HeaderHeight(), NewsFeedDetailInfo::HEADER_HEIGHT);
    EXPECT_LE(info.HeaderHeight(), NewsFeedDetailInfo::HEADER_HEIGHT + 8) << "one line of title and the date";
    // On so small a screen a quarter of the width is less than the narrowest button, and wins.
    for (int i : {0, 1})
        EXPECT_FLOAT_EQ(info.buttons[i]->DesignSize.x, 118) << i << " of " << size.x;
    EXPECT_FLOAT_EQ(info.textContainer->DesignSize.x, size.x - 2 * 118);
    EXPECT_FLOAT_EQ(info.EndPoint(), size.y - info.HeaderHeight()) << "the header starts at the bottom";
    EXPECT_FLOAT_EQ(info.FakeOffset(), 0);
}

class NewsDetailAboveAnInset : public NewsDetail {
protected:
    NewsDetailAboveAnInset() : NewsDetail(320, 568, 34) {}
};

// The long text is the one that shows the arrow on the same screen without an inset, so the inset
// alone accounts for the difference.
TEST_F(NewsDetailAboveAnInset, NeverShowsTheArrow) {
    NewsFeedDetailInfo& info = Show(Item(Json::array({Link("one")}), std::string(3000, 'x') + " end"));
    ASSERT_TRUE(info.CanScrollContent());
    EXPECT_FLOAT_EQ(info.arrowControl->alpha, 0);
}

TEST_F(NewsDetail, SharingNeedsALinkToShareAndNamesTheEntry) {
    NewsFeedDetailView& detail = *view->detail;
    auto& provider = *Service::NewsFeed::NewsFeedProvider::Instance();
    detail.SetActive(true);
    // A related link fills a button but is not one to share; the canonical link set below is what
    // brings the share button out.
    detail.SetNews(provider, Item(Json::array({Link("one")})));
    EXPECT_FALSE(detail.ShareButton()->IsActive()) << "no link to share";
    Json canonical = Link("page");
    canonical["rel"] = "canonical";
    const auto shared = Item(Json::array({canonical}));
    detail.SetNews(provider, shared);
    EXPECT_TRUE(detail.ShareButton()->IsActive());
    // The subject is a fixed prefix followed by the entry's name.
    EXPECT_EQ(NewsFeedDetailView::ShareSubject(shared), "Skyloom news: Title");
}

TEST_F(NewsDetailInLandscape, TurnedUpright) {
    NewsFeedDetailView& detail = *view->detail;
    detail.SetActive(true);
    detail.SetNews(*Service::NewsFeed::NewsFeedProvider::Instance(), Item(Json::array()));
    stage.Step(2);
    // In landscape the picture runs the full height with no border above it, unlike the upright
    // layout below.
    EXPECT_FLOAT_EQ(detail.pictureControl->DesignSize.y, detail.GetSize(true).y)
        << "the picture's height is the view's";
    EXPECT_FLOAT_EQ(detail.pictureControl->BorderMax.y, 0);

    // Upright, the picture takes the whole width at its aspect, below the bar.
    stage.Host().displays.Resize(300, 470);
    // The panel has to be sized again after the screen changes; the steps then let the detail take
    // over the new shape.
    view->InitSize();
    stage.Step(3);
    ASSERT_EQ(detail.GetSize(true).x, 300);
    // The aspect is height over width, and the result is rounded down to a whole number: at 0.5
    // the picture would be 150 high.
    EXPECT_EQ(detail.pictureControl->DesignSize, (Vector2{300, std::floor(detail.imageAspect * 300)}));
    EXPECT_FLOAT_EQ(detail.pictureControl->BorderMax.y, NewsFeedDetailView::PORTRAIT_PICTURE_TOP);
}

} // namespace
} // namespace Orvane::Interface::NewsFeed
