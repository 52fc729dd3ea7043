// The frame times of the real app at 1280x720 and full quality, each a median over the floor's, which is measured in
// turns with it so that a busy machine slows both alike. Every frame ends with the drawing finished.
// frame_floor_ms: the floor itself: a clear, one lit sphere with a mip-mapped texture over half the screen, one copy
//   of the whole screen.
// frame_earth_ratio: the opening view of the Earth, as a new user finds it.
// frame_menu_ratio: the menu open over the blurred scene.
// frame_system_ratio: the whole system with orbits and belts, the clock at a year a second.
// update_ratio: the work of a frame before it is drawn, in that view.
// frame_sun_ratio: the Sun close up.
// frame_galaxy_ratio: the galaxy from outside.
// frame_closeup_ratio: the tiled Earth filling the screen.
// frame_movie_ratio: each guided movie paused at its heaviest moment, of a few where the most is drawn; the largest of
//   the movies'.
// frame_scene_ratio: each spacecraft scene seen from its start view; the largest of their ratios. Each scene's ratio
//   goes to stderr, with the main thread's own processor time in its frames, to compare builds on a busy machine.
// startup_seconds: from launching the program to the end of its loading screen, with new folders.
// idle_cpu_percent: the processor time that the real program takes, in percent of one core over 10 s, at its
//   opening view with nothing touched and the clock at the true rate.
// Each view is saved as build/<preset>/screenshots/bench_<view>.png, each scene as bench_<scene>.png.
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "loading/tiles/obj6.h"
#include "loading/tiles/obj6_layer.h"
#include "measures.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/spacecraft/scene_main.h"
#include "scene/bodies/parts/body_close_up.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/engine/shapes.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fmt/core.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Orvane::Bench::Median;
using namespace Engine;
using namespace Orvane::Skyloom;
using Testing::AppDriver;

constexpr int FRAMES = 60, WIDTH = 1280, HEIGHT = 720;
constexpr double YEAR_DAYS = 365.25;

using Steady = std::chrono::steady_clock;

double Milliseconds(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

/// The pixel radius of a disc about the middle of the screen that covers half of it, cut off at the top and bottom.
double HalfScreenDiscRadius() {
    const double h = HEIGHT / 2.0;
    const auto area = [&](double r) {
        return r <= h ? Mathf::PI * r * r : 2 * (h * std::sqrt(r * r - h * h) + r * r * std::asin(h / r));
    };
    double low = 0, high = WIDTH / 2.0;
    for (int i = 0; i < 50; ++i)
        (area((low + high) / 2) < WIDTH * HEIGHT / 2.0 ? low : high) = (low + high) / 2;
    return low;
}

/// A map with detail at every scale, so that each level of its mipmaps differs.
Image FloorMap() {
    Image map = Image::Filled(2048, 1024);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const auto wave = [&](int period) { return ((x / period + y / period) % 2) * 60; };
            map.At(x, y) = {std::uint8_t(60 + wave(64) + wave(3)), std::uint8_t(90 + wave(16)),
                            std::uint8_t(140 + wave(7))};
        }
    return map;
}

/// The cheapest frame worth the name, drawn with the engine's own pieces beside the app, on a layer of its own that
/// stays inactive outside its frames so that the app's cameras never see it.
class Floor {
public:
    Floor() : _target(RenderTexture::Create(WIDTH, HEIGHT, DepthBuffer::Bits24)) {
        int layer = Layers::COUNT - 1;
        while (layer > 0 && !Layers::NameOf(layer).empty())
            --layer;
        _root.SetLayer(layer);

        // 60 degrees high: the radius of the disc is 360 tan(asin(1 / d)) / tan(30 degrees) pixels.
        const double angle = std::atan(HalfScreenDiscRadius() * std::tan(Mathf::PI / 6) / (HEIGHT / 2.0));
        SceneObject& eye = SceneObject::Create("Eye", &_root);
        eye.SetLayer(layer);
        eye.SetPosition({0, 0, -float(1 / std::sin(angle))});
        eye.AddComponent<Camera>(CameraSettings{.cullingMask = Layers::Bit(layer), .target = _target})
            .SetEnabled(false);
        _camera = eye.GetComponent<Camera>();

        const auto material = Material::Create("Lit/Diffuse");
        material->SetMainTexture(Texture::Create(
            FloorMap(), {.mipmaps = true, .filter = TextureFilter::Trilinear, .wrap = TextureWrap::RepeatU}));
        SceneObject& sphere = SceneObject::Create("Sphere", &_root);
        sphere.SetLayer(layer);
        sphere.AddComponent<MeshRenderer>(Testing::UnitSphere(), material);
        SceneObject& sun = SceneObject::Create("Sun", &_root);
        sun.SetLayer(layer);
        sun.SetPosition({100, 30, -100});
        sun.AddComponent<Light>(Light::Type::Point).cullingMask = Layers::Bit(layer);
        _root.SetActive(false);
    }

    double TimeFrame() {
        // The sphere takes the first light that reaches its layer: while it draws, the app's lights are off.
        std::vector<Light*> lights;
        for (Light* light : Engine::Scene::FindComponents<Light>())
            if (light->Enabled() && light->Object().Layer() != _root.Layer())
                lights.push_back(light);
        for (Light* light : lights)
            light->SetEnabled(false);
        _root.SetActive(true);

        const auto start = Steady::now();
        _camera->Render();
        Graphics::Blit(_target, RenderTarget::Display(0));
        Graphics::Finish();
        const double took = Milliseconds(start);

        _root.SetActive(false);
        for (Light* light : lights)
            light->SetEnabled(true);
        return took;
    }

    void Save() {
        TimeFrame();
        const Image picture = _target->ReadOpaquePixels();
        if (const auto error = Files::WriteAtomically(Testing::ScreenshotPath("bench_floor"), picture.EncodePng()))
            fmt::print(stderr, "frames_bench: {}\n", error.message());
    }

private:
    SceneObject& _root = SceneObject::Create("Floor");
    RenderTexturePtr _target;
    Camera* _camera = nullptr;
};

double TimeAppFrame(AppDriver& app, bool render) {
    const auto start = Steady::now();
    if (render) {
        app.StepRendered();
        Graphics::Finish();
    } else {
        app.Step();
    }
    return Milliseconds(start);
}

/// The median of the app's frames over that of the floor's, in turns after a second of frames to settle.
/// The processor time of the calling thread, in milliseconds.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

/// `mainThread`, if given, gets the median of the main thread's own processor time in the app's frames: the serial
/// work of a software driver, which a busy machine sways far less than the frames' times.
double Ratio(AppDriver& app, Floor& floor, bool render = true, double* mainThread = nullptr) {
    app.StepRendered(60);
    std::vector<double> scene, bare, own;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const double before = ThreadMilliseconds();
        scene.push_back(TimeAppFrame(app, render));
        own.push_back(ThreadMilliseconds() - before);
        bare.push_back(floor.TimeFrame());
    }
    if (mainThread)
        *mainThread = Median(own);
    return Median(scene) / Median(bare);
}

void Report(std::string_view name, double value) {
    fmt::print("{} {:.2f}\n", name, value);
    std::fflush(stdout);
}

void WaitForTiles(AppDriver& app, const Planet& body) {
    const auto loading = [&] {
        Orvane::Obj6* tiles = body.CloseUp() ? body.CloseUp()->HiSurface() : nullptr;
        return tiles && std::ranges::any_of(tiles->Layers(), [](Orvane::Obj6Layer* layer) {
                   return layer->TextureRequests().IsLoading();
               });
    };
    app.Step(10);
    if (!app.StepUntil([&] { return !loading(); }))
        throw std::runtime_error("the tiles never came");
    app.Step(2);
}

/// Opens the movie, and answers its frame's ratio at the slowest of `moments`, in seconds. The floor is built again in
/// the movie's scene, since a change of scene takes every object with it.
double MovieRatio(AppDriver& app, const std::string& movie, std::initializer_list<double> moments) {
    using Orvane::Skyloom::Movies::FormMovie;
    Launcher::ShowMovie(app.Interface(), movie);
    const auto ready = [] {
        if (!Testing::LiveMovie())
            return false;
        const auto bodies = Testing::LiveMovie()->Object().GetComponentsInChildren<PlanetFake>();
        return std::ranges::all_of(
            bodies, [](const PlanetFake* body) { return body->Surface() && body->Surface()->TexturesPrepared(); });
    };
    if (!app.StepUntil([&] { return Engine::Scene::ActiveName() == movie && ready(); }))
        throw std::runtime_error(movie + " never opened");
    FormMovie& player = *Testing::LiveMovie();
    const double length = player.ActiveAnimation()->State("Take 001")->clip.Length();
    double heaviest = 0, slowest = 0;
    for (const double seconds : moments) {
        player.SetProgress(float(seconds / length));
        if (!app.StepUntil(ready))
            throw std::runtime_error(movie + " never drew its bodies");
        app.StepRendered(30);
        std::vector<double> times;
        times.reserve(10);
        for (int frame = 0; frame < 10; ++frame)
            times.push_back(TimeAppFrame(app, true));
        if (Median(times) > slowest)
            slowest = Median(times), heaviest = seconds;
    }
    player.SetProgress(float(heaviest / length));
    app.StepRendered(30);
    app.Screenshot(fmt::format("bench_{}", movie));
    Floor floor;
    const double ratio = Ratio(app, floor);
    fmt::print(stderr, "frames_bench: {} {:.2f} at {} s\n", movie, ratio, heaviest);
    player.CloseForm();
    if (!app.StepUntil([] { return Engine::Scene::ActiveName() == "Skyloom" && Testing::LiveSelectedPlanet(); }))
        throw std::runtime_error("the solar system never came back");
    app.Settle();
    return ratio;
}

/// Opens each spacecraft scene, saves its start view and answers the largest of their ratios, each measured with a
/// floor built in that scene, since a change of scene takes every object with it.
double SceneRatio(AppDriver& app) {
    using Orvane::Skyloom::Spacecraft::ZKL_SceneMain;
    std::string heaviest;
    double largest = 0;
    for (int index = 0; index < 6; ++index) {
        const std::string id = fmt::format("Scene{:02}", index);
        Launcher::Show3dScene(id);
        if (!app.StepUntil([&] { return Engine::Scene::ActiveName() == id && Testing::LiveSceneMain(); }))
            throw std::runtime_error(id + " never opened");
        app.StepRendered(90);
        app.Screenshot("bench_" + id);
        Floor floor;
        double mainThread = 0;
        const double ratio = Ratio(app, floor, true, &mainThread);
        fmt::print(stderr, "frames_bench: {} {:.2f} (main thread {:.2f} ms a frame)\n", id, ratio, mainThread);
        if (ratio > largest)
            largest = ratio, heaviest = id;
        Testing::LiveSceneMain()->CloseForm();
        if (!app.StepUntil([] { return Engine::Scene::ActiveName() == "Skyloom" && Testing::LiveSelectedPlanet(); }))
            throw std::runtime_error("the solar system never came back");
        app.Settle();
    }
    fmt::print(stderr, "frames_bench: the heaviest scene is {}\n", heaviest);
    return largest;
}

/// Seconds from launch until the program logs that its loading screen is gone.
/// The real program with new folders and no sound device, its output read through a pipe. It ends with this.
class Launched {
public:
    Launched() {
        std::string program = (Testing::BuildDir() / "bin" / "skyloom").string();
        std::vector<std::string> variables{"HOME=" + _home.Path().string(),
                                           "XDG_CONFIG_HOME=" + (_home / "config").string(),
                                           "XDG_DATA_HOME=" + (_home / "data").string(),
                                           "XDG_CACHE_HOME=" + (_home / "cache").string(),
                                           "SDL_AUDIODRIVER=dummy",
                                           "SDL_VIDEODRIVER=offscreen"};
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view entry = *variable;
            if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_") && !entry.starts_with("SDL_AUDIODRIVER=") &&
                !entry.starts_with("SDL_VIDEODRIVER="))
                variables.emplace_back(entry);
        }
        std::vector<char*> environment;
        environment.reserve(variables.size() + 1);
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);

        int pipe[2];
        if (::pipe(pipe) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::string verbose = "--verbose";
        std::vector<char*> arguments{program.data(), verbose.data(), nullptr};
        const int spawned =
            posix_spawn(&_child, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipe[1]);
        _output = pipe[0];
        if (spawned != 0)
            throw std::runtime_error("cannot start " + program);
    }

    ~Launched() {
        kill(_child, SIGTERM);
        close(_output);
        int status = 0;
        waitpid(_child, &status, 0);
    }

    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    /// Reads the output until the program ends its loading screen.
    void AwaitLoadingEnd() {
        char buffer[4096];
        while (_log.find("The loading screen is gone") == std::string::npos) {
            const ssize_t got = read(_output, buffer, sizeof buffer);
            if (got <= 0)
                throw std::runtime_error("the program ended before its loading screen did:\n" + _log);
            _log.append(buffer, std::size_t(got));
        }
    }

    /// The processor time of all its threads so far.
    double CpuSeconds() const {
        std::ifstream file(fmt::format("/proc/{}/stat", _child));
        std::string stat{std::istreambuf_iterator<char>(file), {}};
        // The fields after the name, which is in parentheses and may hold spaces; user and system time are the 12th
        // and 13th of them.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 0; i < 13 && fields >> field; ++i)
            if (i >= 11)
                ticks += std::stod(field);
        return ticks / double(sysconf(_SC_CLK_TCK));
    }

private:
    Testing::TemporaryFolder _home;
    pid_t _child = 0;
    int _output = -1;
    std::string _log;
};

double StartupSeconds() {
    const auto start = Steady::now();
    Launched program;
    program.AwaitLoadingEnd();
    return Milliseconds(start) / 1000;
}

/// The opening view with nothing touched and the clock at the true rate, once it has settled: the flight in, which
/// takes 5 s from before the loading screen has gone, has ended, and the picture has kept still for the second or so
/// that the program takes to see it.
double IdleCpuPercent() {
    constexpr double SETTLE_SECONDS = 8, MEASURED_SECONDS = 10;
    Launched program;
    program.AwaitLoadingEnd();
    std::this_thread::sleep_for(std::chrono::duration<double>(SETTLE_SECONDS));
    const double before = program.CpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(MEASURED_SECONDS));
    return (program.CpuSeconds() - before) / MEASURED_SECONDS * 100;
}

} // namespace

int main(int argc, char** argv) {
    const auto wanted = [&](std::string_view name) { return argc < 2 || name == argv[1]; };
    constexpr std::array NAMES{"frame_floor_ms",    "frame_earth_ratio", "frame_menu_ratio",   "frame_system_ratio",
                               "update_ratio",      "frame_sun_ratio",   "frame_galaxy_ratio", "frame_closeup_ratio",
                               "frame_movie_ratio", "frame_scene_ratio", "startup_seconds",    "idle_cpu_percent"};
    if (std::ranges::none_of(NAMES, wanted))
        return 0;

    if (wanted("startup_seconds"))
        Report("startup_seconds", StartupSeconds());
    if (wanted("idle_cpu_percent"))
        Report("idle_cpu_percent", IdleCpuPercent());
    if (argc >= 2 &&
        (std::string_view(argv[1]) == "startup_seconds" || std::string_view(argv[1]) == "idle_cpu_percent"))
        return 0;

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppDriver app({.width = WIDTH, .height = HEIGHT}, AppDriver::Opening::Orrery);
    Floor floor;
    floor.Save();
    if (wanted("frame_floor_ms")) {
        std::vector<double> times;
        times.reserve(FRAMES);
        for (int frame = 0; frame < FRAMES; ++frame)
            times.push_back(floor.TimeFrame());
        Report("frame_floor_ms", Median(times));
    }

    // The app opens on the Earth in the orrery.
    app.Rest();
    app.Screenshot("bench_earth");
    if (wanted("frame_earth_ratio"))
        Report("frame_earth_ratio", Ratio(app, floor));

    if (wanted("frame_menu_ratio")) {
        app.TapControl("MenuButton");
        app.Wait(0.5);
        app.Screenshot("bench_menu");
        Report("frame_menu_ratio", Ratio(app, floor));
        app.PressBack();
        app.Wait(0.5);
    }

    // The rest is at true scale, as most of the journeys are.
    Testing::ToggleViewMode();
    app.Settle();

    if (wanted("frame_system_ratio") || wanted("update_ratio")) {
        app.Visit("Sun");
        app.LookFrom({0, 0.6f, 1}, 2e6f);
        TimeMachineManager::SetNow(false);
        TimeMachineManager::SetJDSpeedAndMode(-YEAR_DAYS, 0);
        app.Wait(1.5);
        app.Screenshot("bench_system");
        if (wanted("frame_system_ratio"))
            Report("frame_system_ratio", Ratio(app, floor));
        if (wanted("update_ratio"))
            Report("update_ratio", Ratio(app, floor, false));
        TimeMachineManager::SetNow(true);
    }

    if (wanted("frame_sun_ratio")) {
        const Planet& sun = app.Visit("Sun");
        app.LookFrom(Vector3::Right(), 4 * sun.Radius());
        app.Wait(1);
        app.Screenshot("bench_sun");
        Report("frame_sun_ratio", Ratio(app, floor));
    }

    if (wanted("frame_galaxy_ratio")) {
        app.Visit("Sun");
        app.LookFrom({0.87f, 0.55f, -0.35f}, 2e14f);
        app.Wait(1.5);
        app.Screenshot("bench_galaxy");
        Report("frame_galaxy_ratio", Ratio(app, floor));
    }

    if (wanted("frame_closeup_ratio")) {
        const Planet& earth = app.Visit("Earth");
        app.LookFromDaySide(1.3f * earth.Radius());
        WaitForTiles(app, earth);
        app.Screenshot("bench_closeup");
        Report("frame_closeup_ratio", Ratio(app, floor));
    }

    // Last, since the change of scene takes the floor with it.
    if (wanted("frame_movie_ratio"))
        Report("frame_movie_ratio",
               std::max({MovieRatio(app, "Movie01", {60, 82, 94, 102}), MovieRatio(app, "Movie02", {22, 30, 61, 90}),
                         MovieRatio(app, "Movie03", {20.83, 39.5, 52.5, 73.5, 122}),
                         MovieRatio(app, "Movie04", {14.75, 86.5, 145, 152}), MovieRatio(app, "Movie05", {37, 50, 95}),
                         MovieRatio(app, "Movie06", {18.5, 37.5, 40, 58}),
                         MovieRatio(app, "Movie07", {34, 46.5, 51.2, 72.8}),
                         // The galaxy from outside and from within, the move into the first inset (two stage and two
                         // star cameras), Saturn with its inset.
                         MovieRatio(app, "Movie08", {0, 1, 34, 423})}));
    if (wanted("frame_scene_ratio"))
        Report("frame_scene_ratio", SceneRatio(app));
}
