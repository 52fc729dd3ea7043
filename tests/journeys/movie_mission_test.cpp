// The mission movie, found in the search and watched in the whole app at its moments: the stars rushing in at the
// opening, the date and the day count, an inset phase, the first Venus flyby and the arrival at Saturn. The pictures
// are kept in the screenshots folder, to be looked at.
#include "core/localization/localization.h"
#include "engine/effects/camera_fade.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "journeys/movie_checks.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_interface.h"
#include "movies/scripts/cassini_helper.h"
#include "render/galaxy_model.h"
#include "scene/bodies/parts/body_surface.h"
#include "support/app/app_driver.h"
#include "ui/controls/button.h"
#include "views/search/search_view.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;
using Movies::CassiniHelper;

constexpr double SLIDE = 0.4;

/// The share of the pixels of a part of the picture, in fractions of it from the bottom left, brighter than `floor`
/// (r + g + b).
float LitShare(const Image& picture, Rect part = {0, 0, 1, 1}, int floor = 60) {
    int lit = 0, all = 0;
    const int x0 = int(part.x * float(picture.width)), x1 = int((part.x + part.width) * float(picture.width));
    const int y0 = int(part.y * float(picture.height)), y1 = int((part.y + part.height) * float(picture.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const Color32 pixel = picture.At(x, y);
            lit += pixel.r + pixel.g + pixel.b > floor;
        }
    return all ? float(lit) / float(all) : 0;
}

class MissionJourney : public testing::Test {
protected:
    void Open() {
        app.TapControl("SearchButton");
        app.Wait(SLIDE);
        app.Type("Cassini");
        app.Step(2);
        const std::string title = Localization::Localize("Movie08", "store");
        app.TapText(title);
        ASSERT_NO_FATAL_FAILURE(ExpectPlayingWithItsVoice(app, "Movie08"));
        script = RunningMovie().Object().GetComponent<CassiniHelper>();
        ASSERT_TRUE(script);
    }

    /// Seeks to `seconds` as the slider does, lets every body in view take its textures and `settle` frames go by.
    Image Picture(double seconds, const std::string& name, int settle = 20) {
        return MovieChecks::PictureAt(app, seconds, name, settle);
    }

    Camera& StageCamera(std::string_view path) { return *RunningMovie().Object().FindComponent<Camera>(path); }

    AppDriver app;
    CassiniHelper* script = nullptr;
};

TEST_F(MissionJourney, TheStarsRushInThenEachPhaseShrinksTheOverviewIntoAFramedInsetAndTheDaysCountOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Camera* flyBy = script->StarCamera2();
    ASSERT_TRUE(flyBy);
    ASSERT_TRUE(script->Galaxy());

    // The opening: the galaxy from far outside it, then its stars all round as the camera falls in to the Sun.
    const Image galaxy = Picture(0, "movie08_000_galaxy", 2);
    EXPECT_TRUE(flyBy->Object().ActiveInHierarchy());
    EXPECT_GT(script->Galaxy()->GalaxyParticlesOpacity, 0.9f) << "outside the galaxy";
    EXPECT_GT(LitShare(galaxy, {0.3f, 0.15f, 0.4f, 0.7f}, 45), 0.1f) << "the galaxy is seen whole";
    EXPECT_LT(LitShare(galaxy, {0, 0.15f, 0.2f, 0.7f}, 45), 0.01f) << "and space around it";
    EXPECT_LT(LitShare(galaxy, {0.25f, 0.93f, 0.5f, 0.07f}, 45), 0.002f) << "clear of the window's top";
    // The overview's planets and marks come with its orbits, once the camera has fallen in: none is drawn over the
    // galaxy.
    for (const char* path : {"movie/planets_sphere/pl_Sun", "movie/planets_sphere/pl_Sat", "movie/all_ways/burn"}) {
        EXPECT_FALSE(RunningMovie().Object().Find(path)->ActiveInHierarchy()) << path;
    }
    Picture(0.8, "movie08_000_into_the_galaxy", 2);
    const Image rushing = Picture(2.6, "movie08_002_stars_rush", 2);
    EXPECT_GT(script->Galaxy()->StarsOpacity, 0.9f) << "among the stars";
    EXPECT_GT(LitShare(rushing, {0, 0.15f, 0.2f, 0.7f}, 45), 0.0005f) << "stars all round";
    const Image arrived = Picture(6.5, "movie08_006_stars", 2);
    EXPECT_GT(script->Galaxy()->StarsOpacity, 0.99f);
    EXPECT_LT(flyBy->Object().Position().Magnitude(), 1e-6f) << "the star camera has come home";
    EXPECT_GT(LitShare(arrived, {0, 0.15f, 1, 0.7f}, 45), 0.0005f) << "stars behind the overview";

    // The date and day 0 fade in at 25 s, over the overview.
    const Image launchDay = Picture(26.5, "movie08_026_day0");
    ASSERT_TRUE(script->TimeDisplay());
    EXPECT_EQ(script->TimeDisplay()->Text(), CassiniHelper::TimeText(0));
    EXPECT_TRUE(app.Shows(CassiniHelper::TimeText(0))) << "the date and \"Day 0\" are on the screen";

    // On its way into the inset, a quarter of the way, the overview over the close-up, framed, with the Sun where
    // the overview's camera puts it, above the middle.
    const Image moving = Picture(815 / 24.0, "movie08_034_into_the_inset");
    const Rect shrinking = StageCamera(Movies::Movie08::CAMERA1).PixelRect();
    EXPECT_LT(shrinking.width, float(Screen::Width()) * 0.85f);
    EXPECT_GT(shrinking.width, float(Screen::Width()) * 0.75f);
    EXPECT_TRUE(script->PipFrame()->Object().ActiveInHierarchy());
    const Vector3 sun =
        StageCamera(Movies::Movie08::CAMERA1)
            .WorldToScreenPoint(RunningMovie().Object().Find("movie/planets_sphere/pl_Sun")->Position());
    EXPECT_NEAR(sun.x, shrinking.Center().x, 1);
    EXPECT_GT(sun.y, shrinking.Center().y);
    const Vector2 middle{sun.x / float(Screen::Width()), sun.y / float(Screen::Height())};
    EXPECT_GT(LitShare(moving, {middle.x - 0.01f, middle.y - 0.015f, 0.02f, 0.03f}), 0.5f) << "the Sun";

    // The launch: the close-up of the Earth fills the screen, the overview is a framed inset at the top left.
    const Image launch = Picture(50, "movie08_050_launch_inset");
    const Rect inset = StageCamera(Movies::Movie08::CAMERA1).PixelRect();
    const float side = float(Screen::Width()) - RunningMovie().Overlay()->closeButton->ScreenRect().XMax();
    EXPECT_GT(side, 4) << "clear of the window's edge";
    EXPECT_NEAR(inset.x, side, 1) << "as far in from the left as the close button from the right";
    EXPECT_NEAR(inset.YMax(), script->Pip1().YMax(), 1) << "as high as the inset at the right";
    EXPECT_NEAR(inset.width, float(std::max(Screen::Width(), Screen::Height()) / 4), 1);
    EXPECT_EQ(RunningMovie().MainCameraCurrent.Get(), &StageCamera(Movies::Movie08::CAMERA2));
    ASSERT_TRUE(script->PipFrame());
    EXPECT_TRUE(script->PipFrame()->Object().ActiveInHierarchy());
    EXPECT_FALSE(flyBy->Object().ActiveInHierarchy()) << "the fly-by stars rest while the overview is an inset";
    EXPECT_GT(LitShare(launch, {0.3f, 0.2f, 0.4f, 0.6f}), 0.15f) << "the Earth in the middle";

    // In the phases at the right, the inset stands under the close button, clear of it.
    const Rect close = RunningMovie().Overlay()->closeButton->ScreenRect();
    for (const auto& [seconds, name] :
         {std::pair{120.0, "movie08_120_venus1_inset"}, std::pair{270.0, "movie08_270_earth_inset"}}) {
        Picture(seconds, name);
        const Rect right = StageCamera(Movies::Movie08::CAMERA1).PixelRect();
        EXPECT_NEAR(right.XMax(), close.XMax(), 1) << name << ": in from the edge, level with the button's side";
        EXPECT_LT(right.YMax(), close.y) << name << ": below the close button";
        EXPECT_GT(right.YMax(), close.y - 2 * close.height) << name << ": and not far below it";
    }

    // The first Venus flyby, day 193, and the arrival at Saturn, day 2451.
    for (const auto& [seconds, day, name] : {std::tuple{104.0, 193, "venus1"}, std::tuple{425.5, 2451, "saturn"}}) {
        const Image picture = Picture(seconds, fmt::format("movie08_{:03}_{}", int(seconds), name));
        EXPECT_EQ(script->TimeDisplay()->Text(), CassiniHelper::TimeText(day)) << name;
        EXPECT_TRUE(app.Shows(CassiniHelper::TimeText(day))) << name;
        EXPECT_GT(LitShare(picture, {0.3f, 0.2f, 0.4f, 0.6f}), 0.1f) << name << ": the planet in the middle";
        // The close-up is lit from the Sun's side: the far side of the disc is dark.
        EXPECT_LT(LitShare(picture, {0.55f, 0.35f, 0.1f, 0.3f}, 90), LitShare(picture, {0.35f, 0.35f, 0.1f, 0.3f}, 90))
            << name << ": a terminator";
    }
}

TEST_F(MissionJourney, EveryWordIsReadAndHeardAndItPlaysToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Open());
    MovieChecks::ExpectEverySubtitle(app);
    MovieChecks::ExpectItPlaysToItsEnd(app);
}

} // namespace
} // namespace Orvane::Skyloom
