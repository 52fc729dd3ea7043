// How every packaged movie ends: on a lit stage, not on a black frame, at the last moment that is seen before the
// player rewinds it, in a landscape and an upright window; and played through, it comes back to its start, paused.
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "journeys/movie_checks.h"
#include "movies/catalogue/shelf.h"
#include "movies/player/form_movie.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;

struct Ending {
    int movie;
    int width, height;
};

/// A two-hundredth of the window above the subtitle band: several times what the stars alone light, less than the
/// smallest stage that a movie closes on (movie 5's Earth and Moon, about 0.012).
constexpr float LEAST_LIT = 0.005f;

class MovieEnds : public testing::TestWithParam<Ending> {};

TEST_P(MovieEnds, OnALitStageAndThenBackAtTheStartPaused) {
    const Ending ending = GetParam();
    AppDriver app({.width = ending.width, .height = ending.height, .dpi = DESKTOP_DPI});
    const std::string movie = fmt::format("Movie{:02}", ending.movie);
    Engine::Scene::Load(movie);
    ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == movie && Testing::LiveMovie(); }));
    app.Wait(Movies::FormMovie::OPENING_FADE_SECONDS + 0.2);
    ASSERT_EQ(Screen::Width(), ending.width);

    // The player rewinds once the clock reaches 0.999 of the clip, so this is about the last frame that is seen.
    const double last = ClipLength() * 0.998;
    const auto bodies = RunningMovie().Object().GetComponentsInChildren<PlanetFake>();
    SeekTo(app, last);
    EXPECT_TRUE(app.StepUntil([&] {
        return std::ranges::all_of(
            bodies, [](const auto* body) { return body->Surface() && body->Surface()->TexturesPrepared(); });
    }));
    SeekTo(app, last);
    const Image picture = app.Screenshot(fmt::format("movie_end_m{}_{}x{}", ending.movie, ending.width, ending.height));
    const float lit = StageLitShare(picture);
    RecordProperty("lit_share", std::to_string(lit));
    EXPECT_GT(lit, LEAST_LIT) << movie << " ends on a black frame, at " << last << " s";

    SeekTo(app, ClipLength() - 1.5);
    RunningMovie().Play();
    ASSERT_TRUE(RunningMovie().IsPlaying());
    EXPECT_TRUE(app.StepUntil([] { return !RunningMovie().IsPlaying(); }));
    EXPECT_EQ(RunningMovie().Progress(), 0) << "rewound to its start";
    app.Step(2);
    EXPECT_FALSE(RunningMovie().IsPlaying()) << "and paused there";
    EXPECT_EQ(RunningMovie().Progress(), 0);
}

std::vector<Ending> AllEndings() {
    std::vector<Ending> endings;
    for (int movie = 1; movie <= int(MOVIE_ROWS.size()); ++movie)
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}})
            endings.push_back({movie, width, height});
    return endings;
}

INSTANTIATE_TEST_SUITE_P(EveryMovie, MovieEnds, testing::ValuesIn(AllEndings()),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return fmt::format("Movie{:02}_{}x{}", info.param.movie, info.param.width,
                                                info.param.height);
                         });

} // namespace
} // namespace Orvane::Skyloom
