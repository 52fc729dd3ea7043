// The mission movie's scripts on the packaged stage: the date display, the inset's geometry in each phase and at two
// window sizes, and the tracks that switch the planets.
#include "core/localization/localization.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_interface.h"
#include "movies/player/movie_scenes.h"
#include "movies/scripts/cassini_helper.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "render/galaxy_model.h"
#include "support/app/scene_parts.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"
#include "ui/controls/button.h"
#include "ui/templates/toolkit_templates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Orvane::Skyloom::Movies;

namespace {

constexpr float FPS = 24;

void ExpectRect(const Rect& actual, const Rect& expected, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, 1) << what;
    EXPECT_NEAR(actual.y, expected.y, 1) << what;
    EXPECT_NEAR(actual.width, expected.width, 1) << what;
    EXPECT_NEAR(actual.height, expected.height, 1) << what;
}

class CassiniScript : public ::testing::Test {
protected:
    CassiniScript() {
        Testing::Runs::Movies();
        Interface::StartToolkit();
        RegisterMovies();
        Scene::Load("Movie08");
        driver.Step(2);
        player = Testing::LiveMovie();
        if (player)
            script = player->Object().GetComponent<CassiniHelper>();
    }
    /// Seeks to a frame of the clip, and lets the frame run.
    void AtFrame(int frame) {
        player->SetProgress(float(frame) / FPS / float(player->ActiveAnimation()->State("Take 001")->clip.Length()));
        driver.Step();
    }
    Camera& CameraAt(std::string_view path) const { return *player->Object().FindComponent<Camera>(path); }

    Testing::UiDriver driver;
    FormMovie* player = nullptr;
    CassiniHelper* script = nullptr;
};

TEST(CassiniTimeText, CountsDaysFromTheLaunchAndWritesTheDateInTheAppsLanguage) {
    Testing::UiDriver driver;
    Testing::Runs::Movies();
    // The app's English is British, so the day comes first on this system set to American English.
    const std::string day = Localization::Localize("Day");
    struct Case {
        int day;
        std::string_view date;
    } const cases[] = {
        {0, "15/10/1997"}, {193, "26/04/1998"}, {1000, "11/07/2000"}, {2451, "01/07/2004"}, {-60, "16/08/1997"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CassiniHelper::TimeText(c.day), std::string(c.date) + "\n" + day + " " + std::to_string(c.day))
            << c.day;
    }
    // The user's own choice of English too.
    Localization::SetActiveLanguage("en_US");
    EXPECT_EQ(CassiniHelper::TimeText(0).substr(0, 10), "15/10/1997");
    Localization::SetDefaultLanguage();
}

TEST_F(CassiniScript, TheDisplayReadsTheMissionDayAtEachEncounter) {
    ASSERT_TRUE(player && script);
    EXPECT_EQ(player->VoicePath, "Voice/audio08");
    EXPECT_NEAR(player->Timeline().Length(), 11500 / FPS, 0.01f) << "the channels end on the clip's last frame";
    ASSERT_TRUE(script->TimeDisplay());
    // First Venus flyby (said 101-107 s) and the arrival at Saturn (420.9-426 s).
    for (const auto& [frame, day, date] : {std::tuple{int(104 * FPS), 193, DateTime{1998, 4, 26}},
                                           std::tuple{int(423 * FPS), 2451, DateTime{2004, 7, 1}}}) {
        AtFrame(frame);
        const std::string& text = script->TimeDisplay()->Text();
        EXPECT_EQ(text, CassiniHelper::TimeText(day)) << frame;
        EXPECT_EQ(text.substr(0, text.find('\n')), CassiniHelper::TextsCulture().FormatShortDate(date));
        EXPECT_NE(text.find(Localization::Localize("Day") + " " + std::to_string(day)), std::string::npos) << text;
    }
}

TEST_F(CassiniScript, TheInsetTakesTheStillPicturesSizeAndKeepsClearOfTheCloseButtonAtEveryWindowSize) {
    ASSERT_TRUE(player && script && player->Overlay());
    const Interface::Button& close = *player->Overlay()->closeButton;
    for (const auto& [width, height] :
         {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 1200}, std::pair{640, 360}}) {
        driver.Host().displays.Resize(width, height);
        driver.Step(3);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const float across = float(std::max(width, height) / 4);
        const Vector2 still(across, across * CassiniHelper::STILL_HEIGHT / CassiniHelper::STILL_WIDTH);
        EXPECT_FLOAT_EQ(script->StillSize().x, still.x) << size;
        EXPECT_FLOAT_EQ(script->StillSize().y, still.y) << size;
        ExpectRect(script->Fullscreen(), {0, 0, float(width), float(height)}, "full " + size);
        // The inset stands just below the close button, as far below it as the button is below the top, and as far
        // in from the right edge as the button; its mirror at the left, as high and as far in.
        const Rect button = close.ScreenRect();
        ASSERT_GT(button.width, 0) << size;
        const float top = button.y - (float(height) - button.YMax()), side = float(width) - button.XMax();
        EXPECT_GT(side, 4) << size << ": the inset is not flush with the edge";
        ExpectRect(script->Pip1(), {float(width) - side - still.x, top - still.y, still.x, still.y}, "pip1 " + size);
        ExpectRect(script->Pip2(), {side, top - still.y, still.x, still.y}, "pip2 " + size);
        EXPECT_FALSE(script->Pip1().Overlaps(button)) << size;
        // In a phase at the right the overview's camera and its frame are there too.
        AtFrame(2900);
        EXPECT_FALSE(CameraAt(Movie08::CAMERA1).PixelRect().Overlaps(button)) << size;
        // The marker's places scale with the picture.
        EXPECT_FLOAT_EQ(script->BlinkPosition(5).x, 332 * still.x / CassiniHelper::STILL_WIDTH);
        // The close-ups' words, written in the stage, which an upright window shows whole and smaller, are written
        // larger there, and as authored in a wide one.
        // The player draws every label larger in an upright window, and the script the rest of the way.
        const SceneObject* note = player->Object().Find("movie/closeup_note");
        ASSERT_TRUE(note);
        const auto* text = note->GetComponent<TextMesh>();
        const auto* label = note->GetComponent<StageLabel>();
        ASSERT_TRUE(text && label && label->authoredSize > 0);
        // The close-ups' camera draws an upright window's picture larger by as much as it keeps less of the 16:9
        // width, and the words with it.
        const auto* lens = CameraAt(Movie08::CAMERA2).Object().GetComponent<StageLens>();
        const float zoom = 1 / StageLens::KeptWidth(float(width) / float(height), lens ? lens->upright : 1);
        const float drawn = note->LocalScale().x * text->CharacterSize() / label->authoredSize * zoom;
        if (width < height) {
            EXPECT_GT(drawn, 1.5f) << size;
        } else {
            EXPECT_FLOAT_EQ(drawn, 1) << size;
        }
    }
}

TEST_F(CassiniScript, TheDateIsLargeAndStaysClearOfTheInsetsTheButtonAndTheSubtitlesAtEveryWindowSize) {
    ASSERT_TRUE(player && script && player->Overlay() && script->TimeDisplay());
    const Interface::Button& close = *player->Overlay()->closeButton;
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{720, 1280}}) {
        driver.Host().displays.Resize(width, height);
        driver.Step(3);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // The inset at the left (the launch) and at the right (the first Venus flyby).
        for (const int frame : {1200, 2900}) {
            AtFrame(frame);
            const Interface::SpriteText& date = *script->TimeDisplay();
            const Rect text = date.ScreenRect();
            EXPECT_GE(date.font.fontSize, 20) << size << ": read at a glance";
            EXPECT_GE(text.x, 0) << size;
            EXPECT_LE(text.YMax(), float(height)) << size;
            EXPECT_GT(text.y, float(height) * 0.8f) << size << ": at the top, far from the subtitles";
            EXPECT_FALSE(text.Overlaps(close.ScreenRect())) << size;
            EXPECT_FALSE(text.Overlaps(CameraAt(Movie08::CAMERA1).PixelRect())) << size << " at " << frame;
        }
    }
}

TEST_F(CassiniScript, TheOverviewShowsSaturnsOrbitWholeAboveTheSubtitlesAtEveryWindowSize) {
    ASSERT_TRUE(player && script);
    const SceneObject* saturn = player->Object().Find("movie/all_ways/_plan2/orbit_Saturn");
    ASSERT_TRUE(saturn);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{720, 1280}}) {
        driver.Host().displays.Resize(width, height);
        driver.Step(3);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // Between the Earth and Jupiter the overview fills the screen; past the belt it has drawn back from it.
        AtFrame(7620);
        // Saturn's orbit is whole, below the close button's row and above two lines of subtitles over the bar.
        const Camera& overview = CameraAt(Movie08::CAMERA1);
        const auto* dots = saturn->GetComponent<MeshRenderer>();
        ASSERT_TRUE(dots && dots->SharedMesh()) << "the orbit is drawn as one mesh";
        float left = float(width), right = 0, bottom = float(height), top = 0;
        for (const Vector3& vertex : dots->SharedMesh()->Data().vertices) {
            const Vector3 at = overview.WorldToScreenPoint(saturn->TransformPoint(vertex));
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        // With room at the sides for Saturn and its rings, drawn on the orbit.
        EXPECT_GT(left, 0.04f * float(width)) << size;
        EXPECT_LT(right, 0.96f * float(width)) << size;
        EXPECT_LT(top, 0.98f * float(height)) << size;
        EXPECT_GT(bottom, 0.26f * float(height)) << size << ": above the subtitles";

        // The close-ups see no wider a field across on a portrait window than on a landscape one, so that the planet
        // is not left a small disc.
        AtFrame(2900);
        const Camera& closeUp = CameraAt(Movie08::CAMERA2);
        constexpr float DEGREE = std::numbers::pi_v<float> / 180;
        const float across = 2 * std::atan(std::tan(closeUp.fieldOfView / 2 * DEGREE) * closeUp.Aspect());
        EXPECT_LT(across / DEGREE, 53) << size << ": degrees across";
        // And an upright window keeps the middle of that field, drawn larger, not the landscape picture as a band.
        if (width < height) {
            EXPECT_LT(across / DEGREE, 45) << size << ": degrees across, upright";
        }
    }
}

TEST_F(CassiniScript, AWindowThatChangesToAnySizeKeepsTheOrbitsAndTheInsetFollowsIt) {
    ASSERT_TRUE(player && script);
    // A desktop window that happens to be 480 pixels wide is a window like any other.
    driver.Host().displays.Resize(480, 800);
    driver.Step(2);
    AtFrame(1000);
    const Rect inset = CameraAt(Movie08::CAMERA1).PixelRect();
    ExpectRect(inset, script->Pip2(), "the launch's inset at the top left");
    EXPECT_FLOAT_EQ(inset.width, 800 / 4);
    const SceneObject& plan = *player->Object().Find(Movie08::PLAN2);
    int orbits = 0;
    for (const SceneObject* orbit : plan.Children()) {
        // Mars's orbit is drawn only while the belt is crossed.
        if (orbit->Name().starts_with("orbit_") && orbit->Name() != "orbit_Mars") {
            ++orbits;
            EXPECT_TRUE(orbit->ActiveSelf()) << orbit->Name();
        }
    }
    EXPECT_GT(orbits, 0) << "the plan draws the planets' orbits";
    EXPECT_EQ(plan.Find("pic"), nullptr);
}

TEST_F(CassiniScript, AnUprightWindowShowsSaturnsPreviewUnderJupiterAndAWideOneBesideIt) {
    ASSERT_TRUE(player && script);
    // As the words name Cassini's four moons (LINE63), the preview of Saturn stands beside Jupiter in a wide window and
    // under it, clear of its disc and of the craft's path, in an upright one, where there is no room at the side.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        driver.Host().displays.Resize(width, height);
        driver.Step(2);
        AtFrame(9020);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const Camera& closeUp = CameraAt(Movie08::CAMERA2);
        const SceneObject* jupiter = player->Object().Find("movie/___Jupiter");
        const SceneObject* saturn = player->Object().Find("movie/jupiter_saturn/Saturn");
        ASSERT_TRUE(jupiter && saturn && saturn->ActiveInHierarchy()) << size;
        const Vector3 j = closeUp.WorldToScreenPoint(jupiter->Position());
        const Vector3 s = closeUp.WorldToScreenPoint(saturn->Position());
        const float jupiterRadius = float(height) * 0.05f;
        EXPECT_GT(s.x, 0) << size;
        EXPECT_LT(s.x, float(width)) << size;
        if (width < height) {
            EXPECT_LT(s.y, j.y - 3 * jupiterRadius) << size << ": under Jupiter (screen y rises upwards)";
            EXPECT_LT(std::abs(s.x - float(width) / 2), float(width) / 6) << size << ": about the middle";
        } else {
            EXPECT_GT(s.x, j.x + 2 * jupiterRadius) << size << ": right of Jupiter";
            EXPECT_GT(s.y, j.y) << size << ": a little above it";
        }
    }
}

TEST_F(CassiniScript, EachPhaseShrinksTheOverviewIntoItsInsetAndTheCodaLeavesTheCloseUpAlone) {
    ASSERT_TRUE(script);
    script->UpdateLayout(Screen::Width(), Screen::Height());
    const Rect full = script->Fullscreen();
    Camera& overview = CameraAt(Movie08::CAMERA1);
    Camera& closeUp = CameraAt(Movie08::CAMERA2);

    // Halfway through the launch's move (channel value -0.5) the overview has gone a quarter of the way, on its
    // squared ease, from the full screen into the inset at the top left, and is still the main camera; the fly-by
    // stars keep to its rectangle.
    AtFrame(815);
    const Rect left = script->Pip2();
    const auto quarter = [](float from, float to) { return from + (to - from) * 0.25f; };
    const Vector2 centre{quarter(full.Center().x, left.Center().x), quarter(full.Center().y, left.Center().y)};
    const Vector2 size{quarter(full.width, left.width), quarter(full.height, left.height)};
    ExpectRect(overview.PixelRect(), Rect::Around(centre, size), "frame 815");
    EXPECT_EQ(player->MainCameraCurrent.Get(), &overview);
    ASSERT_TRUE(script->StarCamera2());
    ExpectRect(script->StarCamera2()->PixelRect(), overview.PixelRect(), "the fly-by stars at frame 815");
    EXPECT_TRUE(closeUp.Object().ActiveInHierarchy()) << "the close-up fills the screen behind";
    // While the views move the star cloud fades, by 15 % of what is left each frame.
    const float before = script->StarsAlphaCoef();
    EXPECT_EQ(script->TargetStarsAlphaCoef(), 0);
    driver.Step();
    EXPECT_NEAR(script->StarsAlphaCoef(), before * 0.85f, 1e-4f);

    struct Phase {
        int frame;
        /// 0 full screen, -1 the inset at the top left, 1 at the top right.
        int side;
    } const phases[] = {{1000, -1}, {2000, 0}, {2900, 1}, {4600, -1}, {6400, 1}, {8400, -1}};
    for (const Phase& phase : phases) {
        AtFrame(phase.frame);
        const std::string at = "frame " + std::to_string(phase.frame);
        if (phase.side == 0) {
            ExpectRect(overview.PixelRect(), full, at);
            EXPECT_TRUE(script->StarCamera2()->Object().ActiveSelf()) << at << ": the fly-by stars behind the overview";
            EXPECT_FALSE(player->StarsCamera()->Object().ActiveSelf()) << at;
            EXPECT_FALSE(closeUp.Object().ActiveInHierarchy()) << at;
            EXPECT_EQ(player->MainCameraCurrent.Get(), &overview) << at;
            ASSERT_TRUE(script->PipFrame());
            EXPECT_FALSE(script->PipFrame()->Object().ActiveSelf()) << at;
            continue;
        }
        ExpectRect(overview.PixelRect(), phase.side < 0 ? script->Pip2() : script->Pip1(), at);
        EXPECT_TRUE(closeUp.Object().ActiveInHierarchy()) << at;
        EXPECT_EQ(script->TargetStarsAlphaCoef(), 1) << at << ": the stars are back at rest";
        EXPECT_FALSE(script->StarCamera2()->Object().ActiveSelf()) << at;
        EXPECT_TRUE(player->StarsCamera()->Object().ActiveSelf()) << at << ": the stars behind the close-up";
        EXPECT_LT(player->StarsCamera()->depth, closeUp.depth) << at;
        EXPECT_EQ(player->MainCameraCurrent.Get(), &closeUp) << at;
        EXPECT_TRUE(script->PipFrame()->Object().ActiveSelf()) << at << ": the frame is round the inset";
        EXPECT_TRUE(script->Marker()->ActiveSelf()) << at;
    }

    // The arrival: up to its first frame the overview fills the screen; over the next 30 frames it draws back towards
    // the inset at the top right over the close-up of Saturn, and from frame 10130 the coda leaves the close-up alone,
    // with no inset frame.
    AtFrame(10099);
    EXPECT_FALSE(script->Coda());
    ExpectRect(overview.PixelRect(), full, "frame 10099");
    EXPECT_FALSE(closeUp.Object().ActiveInHierarchy()) << "frame 10099";
    AtFrame(10115);
    EXPECT_FALSE(script->Coda()) << "frame 10115";
    EXPECT_TRUE(overview.Object().ActiveSelf()) << "frame 10115";
    EXPECT_TRUE(closeUp.Object().ActiveInHierarchy()) << "frame 10115: Saturn behind the shrinking overview";
    EXPECT_LT(overview.PixelRect().width, full.width) << "frame 10115";
    EXPECT_GT(overview.PixelRect().width, script->Pip1().width) << "frame 10115";
    EXPECT_GT(overview.PixelRect().Center().x, full.Center().x) << "frame 10115: on its way to the right";
    // Meanwhile the close-up stands back and to the side, so that Saturn with its rings, Titan and Cassini stand
    // whole behind the place of the inset that the overview shrinks into: the overview draws back over empty sky, its
    // edge never crossing the rings, and the coda uncovers them all at once.
    for (int frame = 10101; frame < 10130; frame += 2) {
        AtFrame(frame);
        const std::string at = "frame " + std::to_string(frame);
        const SceneObject& saturn = *player->Object().Find("movie/___Saturn");
        const float rings = 2.3f * saturn.LossyScale().x;
        const Vector3 points[] = {saturn.Position() - saturn.Right() * rings,
                                  saturn.Position() + saturn.Right() * rings,
                                  saturn.Position() + saturn.Up() * saturn.LossyScale().x,
                                  player->Object().Find("movie/saturn_moons/Titan")->Position(),
                                  player->Object().Find("movie/Cas_model2")->Position()};
        const Rect inset = script->Pip1(), overviewNow = overview.PixelRect();
        for (const Vector3& point : points) {
            const Vector3 seen = closeUp.WorldToScreenPoint(point);
            EXPECT_GT(seen.z, 0) << at;
            EXPECT_TRUE(inset.Contains({seen.x, seen.y})) << at << ": behind the inset's place";
            EXPECT_TRUE(overviewNow.Contains({seen.x, seen.y})) << at << ": behind the shrinking overview";
        }
    }
    AtFrame(10129);
    EXPECT_FALSE(script->Coda()) << "frame 10129";
    EXPECT_TRUE(overview.Object().ActiveSelf()) << "frame 10129";
    AtFrame(10130);
    EXPECT_TRUE(script->Coda()) << "frame 10130";
    EXPECT_FALSE(overview.Object().ActiveSelf()) << "frame 10130";
    EXPECT_EQ(player->MainCameraCurrent.Get(), &closeUp) << "frame 10130";
    EXPECT_FALSE(script->PipFrame()->Object().ActiveSelf()) << "frame 10130: no inset frame";
    AtFrame(10500);
    EXPECT_TRUE(script->Coda());
    EXPECT_FALSE(overview.Object().ActiveSelf());
    EXPECT_TRUE(closeUp.Object().ActiveInHierarchy());
    EXPECT_EQ(player->MainCameraCurrent.Get(), &closeUp);
    EXPECT_FALSE(script->StarCamera2()->Object().ActiveSelf());
    EXPECT_TRUE(player->StarsCamera()->Object().ActiveSelf());
    AtFrame(11200);
    EXPECT_FALSE(overview.Object().ActiveSelf()) << "the coda holds to the end, whatever the camera channel says";
    AtFrame(2000);
    EXPECT_FALSE(script->Coda());
    EXPECT_TRUE(overview.Object().ActiveSelf()) << "seeking back out of the coda brings the overview back";
    // From an inset at the top right straight into the coda, where the camera channel holds the same side.
    AtFrame(6400);
    AtFrame(10737);
    EXPECT_TRUE(script->Coda());
    EXPECT_FALSE(overview.Object().ActiveSelf()) << "seeking into the coda leaves the close-up alone";
    EXPECT_EQ(player->MainCameraCurrent.Get(), &closeUp);
}

TEST_F(CassiniScript, TheCarouselIsOnStageWithoutPhotosAndATapWouldPauseTheMovieUntilItsPictureCloses) {
    ASSERT_TRUE(player && script);
    PhotoCarousel* carousel = script->Carousel();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(player->Object().Find("photos/PhotoCarousel"), &carousel->Object());
    EXPECT_FALSE(carousel->Clicked.HasHandlers()) << "nothing passes its taps on to the movie";
    EXPECT_FALSE(carousel->BigPicClicked.HasHandlers());
    AtFrame(2000);
    EXPECT_TRUE(carousel->Photos().empty());
    EXPECT_EQ(carousel->Strip(), nullptr) << "no photos, no thumbnails";

    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    script->PhotoCarouselClicked();
    EXPECT_FALSE(player->IsPlaying());
    script->PhotoCarouselBigPicClicked();
    EXPECT_TRUE(player->IsPlaying()) << "it played on as it was";
    // A movie paused by the user stays paused.
    player->Pause();
    script->PhotoCarouselClicked();
    script->PhotoCarouselBigPicClicked();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(CassiniScript, TheTracksSwitchThePlanetsAtTheirPhases) {
    ASSERT_TRUE(player);
    const auto on = [&](std::string_view path) { return player->Object().Find(path)->ActiveSelf(); };
    struct Case {
        int frame;
        std::string_view path;
        bool on;
    } const cases[] = {
        {4500, "movie/planets_sphere/pl_Jup", true},
        {6000, "movie/planets_sphere/pl_Jup", false},
        {7500, "movie/planets_sphere/pl_Jup", true},
        {500, "movie/Cas_model1", false},
        {700, "movie/Cas_model1", true},
        {6000, "movie/___Earth/___Moon", true},
        {3000, "movie/___Venus", true},
        {6000, "movie/___Venus", false},
        {8000, "movie/___Jupiter", true},
        {10500, "movie/___Saturn", true},
        {1000, "movie/___Earth", true},
        {2000, "movie/___Earth", false},
    };
    for (const Case& c : cases) {
        AtFrame(c.frame);
        EXPECT_EQ(on(c.path), c.on) << c.path << " at " << c.frame;
    }
}

TEST_F(CassiniScript, TheStarsFlyInFromBeyondTheGalaxyOverTheOpening) {
    ASSERT_TRUE(script);
    Camera* flyBy = script->StarCamera2();
    ASSERT_TRUE(flyBy && script->Galaxy());
    const Camera& overview = CameraAt(Movie08::CAMERA1);
    EXPECT_GT(overview.depth, flyBy->depth) << "the overview draws over the fly-by stars";
    // The fly-in runs along the overview's line of sight, from 10^14.65 Earth radii behind it, in the far sky's units.
    const Vector3 back = -overview.Object().Parent()->Forward();
    const auto distanceBehind = [&] {
        return Vector3::Dot(flyBy->Object().Position() - overview.Object().Position() * GalaxyModel::FAR_SKY_SCALE,
                            back);
    };
    AtFrame(0);
    EXPECT_NEAR(distanceBehind() / std::pow(10.0f, CassiniHelper::FLY_IN_DECADES) / GalaxyModel::FAR_SKY_SCALE, 1,
                1e-3f);
    EXPECT_GT(script->Galaxy()->GalaxyParticlesOpacity, 0.99f) << "outside the galaxy, whose cloud is drawn";
    EXPECT_LT(script->Galaxy()->StarsOpacity, 0.01f);
    ASSERT_TRUE(player->Points().galaxyPointsData);
    EXPECT_TRUE(player->Points().galaxyPointsData->Active);
    EXPECT_FALSE(player->Points().starsPointsData->Active);
    EXPECT_EQ(flyBy->Object().Rotation(), overview.Object().Parent()->Rotation());

    // The galaxy stays whole for the first half second of the first words, then gives way before the camera is
    // inside its cloud, whose points would be drawn large and soft across the window under them.
    AtFrame(12);
    EXPECT_GT(script->Galaxy()->GalaxyParticlesOpacity, 0.99f) << "seen whole from outside";
    AtFrame(24);
    EXPECT_LT(script->Galaxy()->GalaxyParticlesOpacity, 0.02f) << "gone before the camera is among its points";
    EXPECT_FALSE(player->Points().galaxyPointsData->Active);

    // Halfway, by the flat ease, the distance is half as many powers of ten; at frame 150 the camera is home and among
    // the stars.
    AtFrame(75);
    EXPECT_NEAR(std::log10(distanceBehind() / GalaxyModel::FAR_SKY_SCALE), CassiniHelper::FLY_IN_DECADES / 2, 0.01f);
    AtFrame(150);
    EXPECT_LT(std::abs(distanceBehind() / GalaxyModel::FAR_SKY_SCALE), 1.01f);
    EXPECT_GT(script->Galaxy()->StarsOpacity, 0.99f);
    EXPECT_FALSE(player->Points().galaxyPointsData->Active) << "the galaxy's cloud is left behind";
    EXPECT_TRUE(player->Points().starsPointsData->Active);
    EXPECT_TRUE(flyBy->Object().ActiveSelf());
    ExpectRect(flyBy->PixelRect(), overview.PixelRect(), "the fly-by stars fill the overview");
}

TEST_F(CassiniScript, EachSegmentOfThePathFadesAsOneAndAlone) {
    ASSERT_TRUE(player);
    const auto alpha = [&](std::string_view segment) {
        const SceneObject* group = player->Object().Find(segment);
        const auto parts = group->GetComponentsInChildren<MeshRenderer>(Inactive::Include);
        EXPECT_FALSE(parts.empty()) << segment;
        float first = parts.empty() ? -1 : parts.front()->SharedMaterial()->GetColor().a;
        for (const MeshRenderer* part : parts)
            EXPECT_EQ(part->SharedMaterial()->GetColor().a, first) << segment << ": every dot alike";
        return first;
    };
    // way_1 fades in over frames 580 to 600, and out over 2410 to 2430; way_2 comes at 3480; way_3 switches on.
    AtFrame(590);
    EXPECT_NEAR(alpha("movie/all_ways/way_1"), 0.5f, 0.01f);
    EXPECT_TRUE(player->Object().Find("movie/all_ways/way_1")->ActiveSelf());
    EXPECT_FALSE(player->Object().Find("movie/all_ways/way_2")->ActiveSelf());
    AtFrame(2000);
    EXPECT_FLOAT_EQ(alpha("movie/all_ways/way_1"), 1);
    AtFrame(2440);
    EXPECT_FALSE(player->Object().Find("movie/all_ways/way_1")->ActiveSelf());
    AtFrame(3490);
    EXPECT_NEAR(alpha("movie/all_ways/way_2"), 0.5f, 0.01f);
    AtFrame(6000);
    EXPECT_FLOAT_EQ(alpha("movie/all_ways/way_3"), 1) << "a segment that only switches keeps its colour";
    EXPECT_FALSE(player->Object().Find("movie/all_ways/way_2")->ActiveSelf());
}

TEST_F(CassiniScript, TheCraftIsLitAndOpaqueAndTheCloseUpsFromTheSunsSide) {
    ASSERT_TRUE(player);
    // Once the craft is shown; the overview's Sun, whose light it is, comes with the orbits after the opening.
    AtFrame(700);
    for (const std::string_view path : {"movie/Cas_model1", "movie/Cas_model2"}) {
        const auto* model = player->Object().Find(path)->GetComponent<MeshRenderer>();
        ASSERT_TRUE(model) << path;
        const Shader& shader = *model->SharedMaterial()->GetShader();
        EXPECT_EQ(shader.Name(), "Lit/Diffuse") << path;
        // A light of its own view reaches its layer.
        const int layer = model->Object().Layer();
        const auto lights = player->Object().GetComponentsInChildren<Light>();
        EXPECT_EQ(std::ranges::count_if(lights, [&](const Light* l) { return l->cullingMask & Layers::Bit(layer); }), 1)
            << path;
    }
    // The close-ups' light stands off to the side of the view, so that each globe shows its terminator.
    const Camera& closeUp = CameraAt(Movie08::CAMERA2);
    for (const std::string_view body : {"movie/___Earth", "movie/___Venus", "movie/___Jupiter", "movie/___Saturn"}) {
        const auto* planet = player->Object().Find(body)->GetComponent<PlanetFake>();
        ASSERT_TRUE(planet) << body;
        const Vector3 toSun = (planet->GetSettings().sun->Position() - planet->Object().Position()).Normalized();
        const Vector3 toCamera = (closeUp.Object().Position() - planet->Object().Position()).Normalized();
        const float phaseAngle = std::acos(Vector3::Dot(toSun, toCamera)) * Mathf::RAD_TO_DEG;
        EXPECT_GT(phaseAngle, 30) << body;
        EXPECT_LT(phaseAngle, 90) << body << ": more lit than dark";
    }
}

} // namespace
