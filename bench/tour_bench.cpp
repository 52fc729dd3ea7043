// hitch_ratio: on a first tour of the planets, flown through the search as a user does, the 99th-percentile frame
//   over the median.
// steady_allocations: heap allocations of the main thread per frame, at rest in the opening view, over ten seconds:
//   the Sun throws several bursts of prominences meanwhile, and the first lives end.
// peak_rss_mb: the process's peak memory after a tour of all bodies, a movie and a spacecraft scene.
// scene_return_seconds: from the end of the closing fade of a spacecraft scene, left for the solar system, to the end
// of
//   the first frame that draws the Earth with its textures.
// rss_growth_percent: how much the memory grows from the end of the second such tour to the end of the fifth.
#include "engine/effects/camera_fade.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "measure_apart.h"
#include "measures.h"
#include "support/allocations/allocations.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>
#include <fstream>

namespace {

using Orvane::Bench::MemoryKb;
using namespace Orvane;
using namespace Orvane::Skyloom;
using Testing::AppDriver;

constexpr const char* PLANETS[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Earth"};
constexpr int TOURS = 5;

/// Plays a user through the real input path, drawing and timing every frame.
class TimedUser {
public:
    explicit TimedUser(AppDriver& app) : _app(app) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            _app.StepRendered();
            Engine::Graphics::Finish();
            _milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    /// Out of line: inlined into its callers, g++ 12 takes the event's text for uninitialized.
    [[gnu::noinline]] void Send(Engine::HostEvent event) {
        _app.Host().input.Send(std::move(event));
        Frames(1);
    }
    void Tap(Engine::Vector2 position) {
        Send(Engine::MouseEvent{Engine::PointerAction::Down, position});
        Frames(2);
        Send(Engine::MouseEvent{Engine::PointerAction::Up, position});
        Frames(1);
    }
    void Key(Engine::Key key, bool control = false) {
        for (const bool down : {true, false})
            Send(Engine::KeyEvent{.key = key, .down = down, .control = control});
    }
    /// Until nothing moves and every body in view has its textures, then a second of looking.
    void Settle() {
        const auto waiting = [](const Planet* body) {
            return body->IsAnySurfaceVisible() && !body->TexturesPrepared();
        };
        const BodyTree& bodies = _app.Scene().Bodies();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        Frames(3);
        while (_app.Scene().IsAnimating() || std::ranges::any_of(bodies.AllPlanets(), waiting) ||
               std::ranges::any_of(bodies.AllStars(), waiting)) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the tour never came to rest");
            Frames(1);
        }
        Frames(60);
    }

    /// Opens the search, types the name but its last letter, and taps the row that it finds.
    void FlyTo(const std::string& name) {
        Tap(AppDriver::CenterOf(_app.Get("SearchButton")));
        Frames(24);
        Key(Engine::Key::A, true);
        Key(Engine::Key::Backspace);
        if (!_app.Host().input.typing)
            throw std::runtime_error("the search takes no text");
        Send(Engine::TextEvent{name.substr(0, name.size() - 1)});
        Frames(2);
        const auto* row = Testing::FindText(name);
        if (!row)
            throw std::runtime_error("the search found no " + name);
        Tap(AppDriver::CenterOf(*row));
        Settle();
        if (Testing::LiveSelectedPlanet()->ObjectTag() != name)
            throw std::runtime_error("the flight to " + name + " went to " +
                                     Testing::LiveSelectedPlanet()->ObjectTag());
    }

    double Percentile(double fraction) const {
        std::vector<double> sorted = _milliseconds;
        std::ranges::sort(sorted);
        return sorted[std::min(sorted.size() - 1, std::size_t(fraction * double(sorted.size())))];
    }

private:
    AppDriver& _app;
    std::vector<double> _milliseconds;
};

/// Selects every body in turn, as a flight would, and looks at it until its textures have come.
void TourAllBodies(AppDriver& app) {
    for (Planet* body : app.Scene().Bodies().AllPlanets()) {
        app.Visit(body->ObjectTag());
        app.StepRendered(10);
    }
    app.Visit("Earth");
    app.StepRendered(10);
}

/// Leaves the Earth for a movie or a spacecraft scene as the menu and the search do, looks at it, leaves it with back,
/// and answers the seconds from the end of its closing fade to the end of the first frame that draws the Earth with
/// its textures.
double VisitAnotherScene(AppDriver& app, const std::string& name) {
    using Clock = std::chrono::steady_clock;
    app.Visit("Earth");
    if (name.starts_with("Movie"))
        Launcher::ShowMovie(app.Interface(), name);
    else
        Launcher::Show3dScene(name);
    if (!app.StepUntil([&] { return Engine::Scene::ActiveName() == name && !Engine::CameraFade::Current(); }))
        throw std::runtime_error(name + " never opened");
    app.StepRendered(60);
    std::optional<Clock::time_point> closedAt;
    const Engine::Connection leaving = Engine::Scene::Leaving().Connect([&](const std::string& left) {
        if (left == name)
            closedAt = Clock::now();
    });
    app.PressBack();
    if (!app.StepUntil([&] { return closedAt.has_value(); }))
        throw std::runtime_error(name + " never closed");
    const auto earthShown = [] {
        const Planet* body = Testing::LiveSelectedPlanet();
        return body && body->ObjectTag() == "Earth" && body->TexturesPrepared() && body->IsAnySurfaceVisible();
    };
    const auto deadline = *closedAt + std::chrono::minutes(1);
    do {
        if (Clock::now() > deadline)
            throw std::runtime_error("the solar system never came back");
        app.StepRendered();
    } while (!earthShown());
    Engine::Graphics::Finish();
    const double seconds = std::chrono::duration<double>(Clock::now() - *closedAt).count();
    app.Settle();
    return seconds;
}

} // namespace

/// Each measurement runs in a process of its own, so that none inherits another's memory or warmed caches.
int main(int argc, char** argv) {
    constexpr std::string_view NAMES[] = {"hitch_ratio", "steady_allocations", "peak_rss_mb", "scene_return_seconds",
                                          "rss_growth_percent"};
    if (argc < 2)
        return Orvane::Bench::MeasureApart(argv[0], NAMES);
    const std::string_view name = argv[1];
    if (name == "hitch_ratio") {
        AppDriver app({}, AppDriver::Opening::Orrery);
        TimedUser user(app);
        for (const char* planet : PLANETS)
            user.FlyTo(planet);
        fmt::print("hitch_ratio {:.2f}\n", user.Percentile(0.99) / user.Percentile(0.5));
    } else if (name == "steady_allocations") {
        AppDriver app({}, AppDriver::Opening::Orrery);
        app.Rest();
        app.StepRendered(60);
        constexpr int FRAMES = 600;
        const long count = Testing::CountAllocations([&] { app.StepRendered(FRAMES); });
        fmt::print("steady_allocations {:.1f}\n", double(count) / FRAMES);
    } else if (name == "scene_return_seconds") {
        AppDriver app;
        app.RenderEveryFrame(true);
        fmt::print("scene_return_seconds {:.2f}\n", VisitAnotherScene(app, "Scene05"));
    } else if (name == "peak_rss_mb" || name == "rss_growth_percent") {
        AppDriver app({}, AppDriver::Opening::Orrery);
        app.RenderEveryFrame(true);
        TourAllBodies(app);
        if (name == "peak_rss_mb") {
            VisitAnotherScene(app, "Movie08");
            VisitAnotherScene(app, "Scene05");
            fmt::print("peak_rss_mb {:.0f}\n", MemoryKb("VmHWM") / 1024);
            return 0;
        }
        TourAllBodies(app);
        const double second = MemoryKb("VmRSS");
        for (int tour = 3; tour <= TOURS; ++tour)
            TourAllBodies(app);
        fmt::print("rss_growth_percent {:.1f}\n", 100 * (MemoryKb("VmRSS") / second - 1));
    }
}
