#include "app/skyloom_app.h"
#include "core/clock/simulation_clock.h"
#include "engine/effects/camera_fade.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "journeys/movie_checks.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_scenes.h"
#include "movies/stage/stage_builder.h"
#include "scene/core/solar_system.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

constexpr std::string_view MOVIE = "MovieJourney";

constexpr std::string_view STAGE = R"({
  "frames": 240, "frameRate": 24,
  "objects": [ { "path": "movie" }, { "path": "movie/camera", "position": [0, 0, -10], "camera": { "fov": 40 } } ]
})";

// The user opens a movie from a body seen at some date, leaves it with the back key, and finds the same body, seen
// from the same place, with the clock at the present moment again.
TEST(MovieJourney, TheBackKeyLeavesTheMovieForTheSameBodyAndCamera) {
    AppDriver app;
    Engine::Scene::Register(std::string(MOVIE), [] {
        Movies::BuildMovieScene(MOVIE, {.DrawStars = true},
                                [](SceneObject& player) {
                                    return Movies::BuildStage(*Movies::ReadStage(STAGE, "test").stage, player, "test");
                                },
                                {});
    });
    app.LookFrom({0.3f, 0.4f, -1}, 6);
    const MovieChecks::SolarView before = MovieChecks::SolarView::Now(app);

    Launcher::ShowMovie(app.Interface(), std::string(MOVIE));
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == MOVIE && Testing::LiveMovie(); }));
    app.Wait(1);
    EXPECT_TRUE(Testing::LiveMovie()->IsPlaying());
    EXPECT_TRUE(Engine::Scene::Find("StarsCamera")) << "the stars are drawn behind the stage";
    app.Screenshot("movie_journey_playing");

    MovieChecks::ExpectBackAt(app, before);
}

} // namespace
