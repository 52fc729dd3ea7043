#include "engine/runtime/application.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/text/font_library.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <malloc.h>

namespace Engine {
namespace {

constexpr int PAUSED_POLLS_PER_SECOND = 20;
/// Decoded pictures and tiles are this large or larger. Left to itself, the C library raises the threshold to the
/// largest block freed so far, and keeps the memory of blocks freed by the workers in their arenas for good: each
/// visit to a body then adds to the process's size. Blocks of their own go back to the system when freed.
constexpr int OWN_MAPPING_BYTES = 256 << 10;
/// The software renderer takes a few megabytes of smaller blocks for each frame's vertices and frees them at its end.
/// Were that much given back to the system each time, every frame would fault it in afresh, which in the Moon's scene
/// took about a third of the drawing thread's time. A change of scene gives back what is left over all the same.
constexpr int KEPT_FREE_BYTES = 8 << 20;
/// Some of the renderer's blocks are as large as a picture: 4,096 vertices of one draw of points take 279,040 bytes.
/// The C library carves such a block from the free space at the top of the heap when it fits, and otherwise maps it
/// afresh, which faults in each of its pages every frame: once a visit had left that space small, the galaxy's frames
/// took 1,900 faults each and nearly twice the time. Growing the heap by this much more than is asked for, and keeping
/// as much when giving memory back, leaves room for them.
constexpr int KEPT_AT_TOP_BYTES = 4 << 20;

Application* current = nullptr;
std::atomic<int> runId = 0;

} // namespace

Application::Application(Host& host, Rendering rendering)
    : _host(host), _rendering(rendering), _preferences(host.folders.data / "preferences.json") {
    current = this;
    ++runId;
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
    mallopt(M_TOP_PAD, KEPT_AT_TOP_BYTES);
    Host::SetCurrent(&_host);
    Preferences::SetMain(&_preferences);
    Random::Shared() = Random(_host.randomSeed);
    Time::Reset();
    Input::Reset();
    Graphics::Start(_rendering == Rendering::On);
    _fonts = std::make_unique<FontLibrary>();
    _world = std::make_unique<World>();
}

Application::~Application() {
    _world->NotifyQuit();
    _world.reset();
    while (!_stops.empty()) {
        const std::function<void()> stop = std::move(_stops.back());
        _stops.pop_back();
        Log::Guarded("Stopping a service", stop);
    }
    FrameStarted.Clear();
    _fonts.reset();
    Graphics::Stop();
    _preferences.Save();
    Preferences::SetMain(nullptr);
    Host::SetCurrent(nullptr);
    current = nullptr;
}

Application& Application::Current() {
    if (!current)
        throw std::logic_error("no application is running");
    return *current;
}

std::string Application::TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

int Application::RunId() {
    return runId;
}

void Application::Run() {
    double due = _host.clock->Seconds();
    while (!_quitRequested) {
        Frame();
        const std::optional<double> routineDue = _world->Routines().NextDue();
        const bool busy = !_events.empty() || (routineDue && *routineDue <= 0);
        _pacer.AfterFrame(_host.clock->Seconds(), busy && !_paused, [this](Image& picture) {
            return _rendering == Rendering::On && !_paused && Graphics::ReadScreenColours(picture, 0);
        });
        const bool resting = _pacer.Resting() && !_paused;
        Time::SetResting(resting);

        const int rate = _paused ? PAUSED_POLLS_PER_SECOND : Time::TargetFrameRate();
        double interval = rate > 0 ? 1.0 / rate : 0;
        if (resting)
            interval = std::max(interval, std::min(FramePacer::RESTING_INTERVAL, routineDue.value_or(1e9)));
        const double now = _host.clock->Seconds();
        due = std::max(due + interval, now);
        if (!resting) {
            _host.clock->Sleep(due - now);
        } else if (_host.input->WaitForEvent(due - now)) {
            // What the user does is answered at once.
            due = _host.clock->Seconds();
        } else {
            _host.clock->Sleep(std::max(0.0, due - _host.clock->Seconds()));
        }
    }
}

void Application::Frame() {
    Update();
    Render();
    EndFrame();
}

void Application::Update() {
    _events.clear();
    _host.input->Poll(_events);
    for (const HostEvent& event : _events)
        if (const auto* appEvent = std::get_if<AppEvent>(&event))
            Handle(*appEvent);
    if (_paused) {
        Input::BeginFrame(_events, 0);
        return;
    }
    Time::BeginFrame();
    _fonts->BeginFrame();
    Input::BeginFrame(_events, Time::DeltaTime());
    Log::Guarded("Starting the frame", [this] { FrameStarted.Raise(); });
    _world->Update([this] {
        if (_inputStage)
            Log::Guarded("Handing the input to the scene", _inputStage);
    });
}

void Application::Render() {
    if (_rendering == Rendering::Off || _paused || !_host.displays->IsVisible())
        return;
    Graphics::RenderFrame();
}

void Application::EndFrame() {
    if (!_paused)
        _world->EndFrame();
}

void Application::Handle(AppEvent event) {
    switch (event) {
    case AppEvent::Paused:
    case AppEvent::Resumed:
        if (std::exchange(_paused, event == AppEvent::Paused) != (event == AppEvent::Paused)) {
            _world->NotifyPause(_paused);
            _preferences.Save();
        }
        break;
    case AppEvent::FocusGained: _world->NotifyFocus(true); break;
    case AppEvent::FocusLost: _world->NotifyFocus(false); break;
    case AppEvent::LowMemory: _world->NotifyLowMemory(); break;
    case AppEvent::Quit: Quit(); break;
    }
}

} // namespace Engine
