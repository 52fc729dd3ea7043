/*
 * Plays a user against the engine by turning gestures into host events and stepping frames between
 * them. A frame runs the test's hook, moves the host's clock, updates the application, draws if
 * asked and ends. Drivers with graphics share one GL context per process, while each driver owns
 * its host and application. The host outlives a restart, which is how its state carries over to
 * the next application. The last pointer position is remembered, so that a move or a release
 * continues from it.
 */
#include "support/engine/engine_driver.h"

#include "engine/base/files.h"
#include "engine/graphics/graphics.h"
#include "host/gl_window.h"

#include <cstdlib>
#include <thread>

using namespace Engine;

namespace Testing {
namespace {

/// One context serves every test of the process, and is left for the system to reclaim.
const Desktop::GlWindow& EnsureContext() {
    // Runs once, at the first call. The variables are set before the window is made, because SDL
    // and Mesa read them from the environment as they start; the 1 replaces a value that is
    // already there.
    static const Desktop::GlWindow* volatile window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
        return new Desktop::GlWindow(320, 320, false);
    }();
    return *window;
}

} // namespace

std::unique_ptr<Engine::SideContext> CreateSideContext() {
    return EnsureContext().CreateSideContext();
}

EngineDriver::EngineDriver(const DriverOptions& options) : _graphics(options.graphics), _makeRun(options.makeRun) {
    if (_graphics)
        EnsureContext();
    _host.displays.Resize(options.width, options.height);
    _host.displays.SetDpi(options.dpi);
    // The displays and the hook's changes must be in place before Start, which builds the
    // application from this host and then makes the run.
    if (options.prepare)
        options.prepare(_host);
    Start();
}

EngineDriver::~EngineDriver() = default;

void EngineDriver::Start() {
    const auto rendering = _graphics ? Application::Rendering::On : Application::Rendering::Off;
    // The engine keeps no parts of its own beyond what the application starts; each layer above makes its own list.
    _application = std::make_unique<Application>(_host.services, rendering);
    if (_makeRun)
        _makeRun();
}

void EngineDriver::Restart() {
    // The old application is destroyed first. Start by itself would build the new one while the
    // old one still existed, with both on the same host.
    Quit();
    Start();
}

void EngineDriver::Frame(bool render) {
    if (_beforeFrame)
        _beforeFrame();
    // The clock moves before the update, so that the update sees the new time; 60 frames make one
    // second for the engine.
    _host.clock.Sleep(FRAME_SECONDS);
    _application->Update();
    if (render) {
        _application->Render();
        // A window's swap waits for the frame; the scripted displays have none, and without this wait a software
        // driver would queue frame after frame, holding the geometry of each.
        Engine::Graphics::Finish();
    }
    _application->EndFrame();
}

void EngineDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame(_renderEveryFrame);
}

void EngineDriver::StepRendered(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame(true);
}

bool EngineDriver::StepUntil(const std::function<bool()>& done) {
    using namespace std::chrono_literals;
    // The limit is taken from the real clock, as the work waited for may run on other threads. The
    // condition is tested before the first step, so one that already holds costs no frame.
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void EngineDriver::Send(HostEvent event) {
    _host.input.Send(std::move(event));
    Step();
}

void EngineDriver::Press(Vector2 position) {
    _pointer = position;
    Send(MouseEvent{PointerAction::Down, position});
}

void EngineDriver::MoveTo(Vector2 position, int frames) {
    // The target is remembered at once, and the steps are measured from the old position. Going
    // from x = 0 to 120 in 12 frames sends 10, 20 and so on; the last factor is 12/12, which ends
    // on the target.
    const Vector2 from = std::exchange(_pointer, position);
    for (int i = 1; i <= frames; ++i)
        Send(MouseEvent{PointerAction::Move, Vector2::Lerp(from, position, float(i) / float(frames))});
}

void EngineDriver::Release() {
    Send(MouseEvent{PointerAction::Up, _pointer});
    Step();
}

void EngineDriver::Tap(Vector2 position) {
    Press(position);
    Step(2);
    Release();
}

void EngineDriver::Click(Vector2 position) {
    _pointer = position;
    // Queued without a frame; Send would step one between the press and the release.
    _host.input.Send(MouseEvent{PointerAction::Down, position});
    Send(MouseEvent{PointerAction::Up, position});
    Step(2);
}

void EngineDriver::Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    MoveTo(to, frames);
    // The pointer rests for 18 frames before it lifts, which is what sets a drag apart from Fling.
    Wait(0.3);
    Release();
}

void EngineDriver::Fling(Vector2 from, Vector2 to, int frames) {
    Press(from);
    MoveTo(to, frames);
    Release();
}

void EngineDriver::Pinch(Vector2 center, float fromSpan, float toSpan, int frames) {
    const auto fingers = [&](PointerAction action, float span) {
        // The first finger is queued and the second one's Send steps the frame, so both change in
        // the same frame. A centre at x = 640 with a span of 200 puts them at 540 and 740.
        _host.input.Send(FingerEvent{action, center - Vector2{span / 2, 0}, 1});
        Send(FingerEvent{action, center + Vector2{span / 2, 0}, 2});
    };
    fingers(PointerAction::Down, fromSpan);
    for (int i = 1; i <= frames; ++i)
        fingers(PointerAction::Move, Mathf::Lerp(fromSpan, toSpan, float(i) / float(frames)));
    Wait(0.3);
    fingers(PointerAction::Up, toSpan);
    Step();
}

void EngineDriver::Wheel(Vector2 position, float notches) {
    // A wheel event carries no position, so the pointer is brought there first.
    MoveTo(position);
    Send(WheelEvent{notches});
}

void EngineDriver::PressKey(Key key, bool control, bool shift) {
    // Both halves go through Send, so a frame passes while the key is down.
    for (const bool down : {true, false})
        Send(KeyEvent{.key = key, .down = down, .shift = shift, .control = control});
}

void EngineDriver::Type(const std::string& text) {
    // Text is dropped unless the host's input is in its typing state, so a test has to bring that
    // about first.
    if (_host.input.typing)
        Send(TextEvent{text});
}

Image EngineDriver::Capture(int display) {
    // This frame also moves the engine's time on, so two captures in a row are 1/60 second apart.
    StepRendered();
    return Graphics::ReadScreen(display);
}

Image EngineDriver::Screenshot(const std::string& name, int display) {
    Image image = Capture(display);
    // A non-zero error code means that the write failed; throwing keeps a test from going on
    // without its picture.
    if (const auto error = Files::WriteAtomically(ScreenshotPath(name), image.EncodePng()))
        throw std::system_error(error, "saving the screenshot " + name);
    return image;
}

} // namespace Testing
