// The mission movie's scripts on the packaged stage: the date display, the inset's geometry in each phase and at two
// window sizes, and the tracks that switch the planets.
#include "core/localization/localization.h"
#include "core/start_core.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_scenes.h"
#include "movies/scripts/cassini_helper.h"
#include "support/ui/ui_driver.h"
#include "ui/templates/toolkit_templates.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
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
        StartCore();
        Interface::RegisterToolkitTemplates();
        RegisterMovies();
        Scene::Load("Movie08");
        driver.Step(2);
        player = FormMovie::Instance();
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
    StartCore();
    struct Case {
        int day;
        DateTime date;
    } const cases[] = {{0, {1997, 10, 15}}, {193, {1998, 4, 26}}, {1000, {2000, 7, 11}}, {2451, {2004, 7, 1}}};
    for (const Case& c : cases) {
        const std::string expected = Localization::RegionCultureInfo().FormatShortDate(c.date) + "\n" +
                                     Localization::Localize("Day") + " " + std::to_string(c.day);
        EXPECT_EQ(CassiniHelper::TimeText(c.day), expected) << c.day;
    }
    // British English reads the day first: 11 July 2000, not the 7th of November.
    if (const auto british = CultureInfo::CreateSpecificCulture("en-GB")) {
        EXPECT_EQ(british->FormatShortDate({2000, 7, 11}).substr(0, 5), "11/07");
    }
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
        EXPECT_EQ(text.substr(0, text.find('\n')), Localization::RegionCultureInfo().FormatShortDate(date));
        EXPECT_NE(text.find(Localization::Localize("Day") + " " + std::to_string(day)), std::string::npos) << text;
    }
}

TEST_F(CassiniScript, TheInsetTakesTheStillPicturesSizeAtEveryWindowSize) {
    ASSERT_TRUE(script);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 1200}}) {
        script->UpdateLayout(width, height);
        const float across = float(std::max(width, height) / 4);
        const Vector2 still(across, across * CassiniHelper::STILL_HEIGHT / CassiniHelper::STILL_WIDTH);
        EXPECT_FLOAT_EQ(script->StillSize().x, still.x);
        EXPECT_FLOAT_EQ(script->StillSize().y, still.y);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        ExpectRect(script->Pip1(), {float(width) - still.x, float(height) - still.y, still.x, still.y}, "pip1 " + size);
        ExpectRect(script->Pip2(), {0, float(height) - still.y, still.x, still.y}, "pip2 " + size);
        ExpectRect(script->Fullscreen(), {0, 0, float(width), float(height)}, "full " + size);
        // The marker's places scale with the picture.
        EXPECT_FLOAT_EQ(script->BlinkPosition(5).x, 332 * still.x / CassiniHelper::STILL_WIDTH);
    }
}

TEST_F(CassiniScript, EachPhaseShrinksTheOverviewIntoItsInsetAndTheCodaLeavesTheCloseUpAlone) {
    ASSERT_TRUE(script);
    script->UpdateLayout(Screen::Width(), Screen::Height());
    const Rect full = script->Fullscreen();
    Camera& overview = CameraAt(Movie08::CAMERA1);
    Camera& closeUp = CameraAt(Movie08::CAMERA2);

    // Early in the launch's move the overview is on its way into the inset, and still the main camera.
    AtFrame(815);
    const Rect left = script->Pip2(), moving = overview.PixelRect();
    EXPECT_LT(moving.width, full.width);
    EXPECT_GT(moving.width, left.width);
    EXPECT_LT(moving.height, full.height);
    EXPECT_GT(moving.height, left.height);
    EXPECT_EQ(player->MainCameraCurrent.Get(), &overview);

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
            EXPECT_FALSE(closeUp.Object().ActiveSelf()) << at;
            EXPECT_EQ(player->MainCameraCurrent.Get(), &overview) << at;
            ASSERT_TRUE(script->PipFrame());
            EXPECT_FALSE(script->PipFrame()->Object().ActiveSelf()) << at;
            continue;
        }
        ExpectRect(overview.PixelRect(), phase.side < 0 ? script->Pip2() : script->Pip1(), at);
        EXPECT_TRUE(closeUp.Object().ActiveSelf()) << at;
        EXPECT_EQ(player->MainCameraCurrent.Get(), &closeUp) << at;
        EXPECT_TRUE(script->PipFrame()->Object().ActiveSelf()) << at << ": the frame is round the inset";
        EXPECT_TRUE(script->Marker()->ActiveSelf()) << at;
    }

    AtFrame(10500);
    EXPECT_TRUE(script->Coda());
    EXPECT_FALSE(overview.Object().ActiveSelf());
    EXPECT_TRUE(closeUp.Object().ActiveSelf());
    EXPECT_EQ(player->MainCameraCurrent.Get(), &closeUp);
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

} // namespace
