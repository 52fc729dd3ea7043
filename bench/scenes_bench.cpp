// The spacecraft scenes at 1280x720, the measurement in a process of its own.
// scene_open_seconds: from picking a scene in the solar system to the end of the first frame that draws it with its
//   opening fade gone, the fades' frames drawn as fast as they come; the largest of the six scenes'.
#include "engine/effects/camera_fade.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "measure_apart.h"
#include "movies/spacecraft/scene_main.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <chrono>
#include <fmt/core.h>

namespace {

using namespace Orvane::Skyloom;
using Spacecraft::ZKL_SceneMain;
using Testing::AppDriver;
using Steady = std::chrono::steady_clock;

/// Picks the scene, and answers the seconds until it is drawn with its fade gone.
double Open(AppDriver& app, const std::string& id) {
    const auto start = Steady::now();
    Launcher::Show3dScene(id);
    const auto deadline = start + std::chrono::minutes(2);
    do {
        if (Steady::now() > deadline)
            throw std::runtime_error(id + " never opened");
        // Each frame finished before the next, as a display's pace would have it.
        app.StepRendered();
        Engine::Graphics::Finish();
    } while (!(Engine::Scene::ActiveName() == id && Testing::LiveSceneMain() && !Engine::CameraFade::Current()));
    return std::chrono::duration<double>(Steady::now() - start).count();
}

void Close(AppDriver& app) {
    Testing::LiveSceneMain()->CloseForm();
    if (!app.StepUntil([] { return Engine::Scene::ActiveName() == "Skyloom" && Testing::LiveSelectedPlanet(); }))
        throw std::runtime_error("the solar system never came back");
    app.Settle();
}

} // namespace

int main(int argc, char** argv) {
    constexpr std::string_view NAMES[] = {"scene_open_seconds"};
    if (argc >= 2 && std::ranges::find(NAMES, std::string_view(argv[1])) == std::end(NAMES))
        return 0;
    if (argc < 2)
        return Orvane::Bench::MeasureApart(argv[0], NAMES);
    AppDriver app({.width = 1280, .height = 720});
    double slowest = 0;
    for (int index = 0; index < 6; ++index) {
        const std::string id = fmt::format("Scene{:02}", index);
        const double seconds = Open(app, id);
        fmt::print(stderr, "scenes_bench: {} {:.2f}\n", id, seconds);
        slowest = std::max(slowest, seconds);
        Close(app);
    }
    fmt::print("scene_open_seconds {:.2f}\n", slowest);
}
