// The eight guided movies, at 1280x720, each measurement in a process of its own. Movie 8 is measured with its inset,
// two star cameras and the galaxy.
// movie_seek_ms: one seek of the slider, the clips, tracks and texts put at that time, with the update of the frame
//   that follows, not its drawing; the median over seeks spread across each movie, the largest of the movies'.
// movie_av_drift_ms: the largest gap between the voice and the movie clock while each movie plays from start to end,
//   with the sound device stalled for half a second every ten seconds.
// movie_open_seconds: from picking a movie to the end of the first frame that draws it playing with every body's
//   textures, the fade's frames drawn as fast as they come; the largest of the movies'.
// movie_peak_mb: the process's peak memory while the movies are watched at their key moments, drawn: the peak is
//   counted from the opening view of the Earth on, whose textures stay for the return.
// Run as "movies_bench NAME MovieNN", a measurement takes that movie alone.
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "measure_apart.h"
#include "measures.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "scene/bodies/parts/body_surface.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Orvane::Bench::Median;
using Orvane::Bench::MemoryKb;
using namespace Orvane::Skyloom;
using Movies::FormMovie;
using Testing::AppDriver;
using Steady = std::chrono::steady_clock;

constexpr const char* MOVIES[] = {"Movie01", "Movie02", "Movie03", "Movie04",
                                  "Movie05", "Movie06", "Movie07", "Movie08"};

FormMovie& Player() {
    return *Testing::LiveMovie();
}

double Length() {
    return Player().ActiveAnimation()->State("Take 001")->clip.Length();
}

bool BodiesReady() {
    const auto bodies = Player().Object().GetComponentsInChildren<PlanetFake>();
    return std::ranges::all_of(
        bodies, [](const PlanetFake* body) { return body->Surface() && body->Surface()->TexturesPrepared(); });
}

/// Picks the movie, and answers the seconds until it is drawn playing with all its textures.
double Open(AppDriver& app, const std::string& movie) {
    const auto start = Steady::now();
    Launcher::ShowMovie(app.Interface(), movie);
    const auto deadline = start + std::chrono::minutes(2);
    do {
        if (Steady::now() > deadline)
            throw std::runtime_error(movie + " never opened");
        app.StepRendered();
    } while (!(Engine::Scene::ActiveName() == movie && Testing::LiveMovie() && Player().IsPlaying() && BodiesReady()));
    Engine::Graphics::Finish();
    return std::chrono::duration<double>(Steady::now() - start).count();
}

void Close(AppDriver& app) {
    Player().CloseForm();
    if (!app.StepUntil([] { return Engine::Scene::ActiveName() == "Skyloom" && Testing::LiveSelectedPlanet(); }))
        throw std::runtime_error("the solar system never came back");
    app.Settle();
}

double SeekMilliseconds(AppDriver& app) {
    constexpr int SEEKS = 41;
    std::vector<double> times;
    for (int i = 0; i < SEEKS; ++i) {
        // Back and forth across the whole movie, as a drag along the slider goes.
        const float share = float((i * 17) % SEEKS) / float(SEEKS - 1);
        const auto start = Steady::now();
        Player().SetProgress(share);
        app.Step();
        times.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    }
    return Median(times);
}

/// Plays the movie through from the start, the voice stalled for `STALL` seconds every `EVERY`.
double DriftMilliseconds(AppDriver& app) {
    constexpr double EVERY = 10, STALL = 0.5;
    Player().SetProgress(0);
    Player().Play();
    app.Step();
    auto& voice = app.Host().audio.streams.back();
    const double end = Length() - 0.5;
    double largest = 0, stalledAt = -1;
    double nextStall = EVERY;
    while (Player().IsPlaying() && Player().Time() < end) {
        if (stalledAt < 0 && Player().Time() >= nextStall) {
            voice.Stall();
            stalledAt = app.Host().clock.Seconds();
        } else if (stalledAt >= 0 && app.Host().clock.Seconds() - stalledAt >= STALL) {
            voice.Run();
            stalledAt = -1;
            nextStall += EVERY;
        }
        app.Step();
        largest = std::max(largest, std::abs(voice.Position() - Player().Time()) * 1000);
    }
    if (Player().Time() < end - 1)
        throw std::runtime_error("the movie stopped before its end");
    return largest;
}

} // namespace

int main(int argc, char** argv) {
    constexpr std::string_view NAMES[] = {"movie_seek_ms", "movie_av_drift_ms", "movie_open_seconds", "movie_peak_mb"};
    if (argc >= 2 && std::ranges::find(NAMES, std::string_view(argv[1])) == std::end(NAMES))
        return 0;
    if (argc < 2)
        return Orvane::Bench::MeasureApart(argv[0], NAMES);
    const std::string_view name = argv[1];
    // A movie's name after the measurement's takes that movie alone, to tell which weighs most.
    std::vector<std::string> movies(std::begin(MOVIES), std::end(MOVIES));
    if (argc >= 3) {
        if (std::ranges::find(movies, argv[2]) == movies.end()) {
            fmt::print(stderr, "movies_bench: there is no movie {}\n", argv[2]);
            return 1;
        }
        movies = {argv[2]};
    }
    AppDriver app({.width = 1280, .height = 720});
    double value = 0;
    if (name == "movie_peak_mb") {
        app.RenderEveryFrame(true);
        app.StepRendered(10);
        fmt::print(stderr, "movies_bench: {:.0f} MB at the Earth, {:.0f} MB at most before\n", MemoryKb("VmRSS") / 1024,
                   MemoryKb("VmHWM") / 1024);
        // Starts the kernel's count of the peak again.
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    for (const std::string& movie : movies) {
        const double opened = Open(app, movie);
        if (name == "movie_open_seconds")
            value = std::max(value, opened);
        else if (name == "movie_seek_ms")
            value = std::max(value, SeekMilliseconds(app));
        else if (name == "movie_av_drift_ms")
            value = std::max(value, DriftMilliseconds(app));
        else if (name == "movie_peak_mb")
            for (int i = 0; i < 8; ++i) {
                Player().SetProgress(float(i) / 8);
                app.StepRendered(20);
            }
        Close(app);
    }
    if (name == "movie_peak_mb")
        value = MemoryKb("VmHWM") / 1024;
    fmt::print("{} {:.{}f}\n", name, value, name == "movie_peak_mb" ? 0 : 2);
}
