/// Runs the engine inside a test, off screen, at exactly 60 frames a second, and plays the user through the real
/// input path. Positions are pixels from the bottom left.
#pragma once

#include "engine/resources/image.h"
#include "engine/runtime/application.h"
#include "support/engine/scripted_host.h"

#include <cmath>
#include <functional>

namespace Testing {

/// A context of the tests' own driver for a worker thread; on the main thread, once a driver with graphics exists.
std::unique_ptr<Engine::SideContext> CreateSideContext();

struct DriverOptions {
    int width = 1280, height = 720;
    /// A desktop monitor's, which makes the pixel scale 1 at 1280x720.
    float dpi = 96;
    /// Without it there is no GL context, and the test starts faster.
    bool graphics = true;
    /// Changes the host before the engine starts: settings, files, the date.
    std::function<void(ScriptedHost&)> prepare;
    /// Makes the test's run at each start, as the app's run object does: the lists of the layers that the test uses,
    /// bottom up. A part that the run did not make is an error at once.
    std::function<void()> makeRun;
};

class EngineDriver {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    explicit EngineDriver(const DriverOptions& options = {});
    virtual ~EngineDriver();

    ScriptedHost& Host() { return _host; }
    Engine::Application& App() { return *_application; }
    /// Quits, and starts again with the same folders.
    virtual void Restart();
    void Quit() { _application.reset(); }

    /// Frames are drawn only on request, since software GL is slow; this draws them all.
    void RenderEveryFrame(bool render) { _renderEveryFrame = render; }
    /// Called before each frame that the driver steps.
    void BeforeEachFrame(std::function<void()> call) { _beforeFrame = std::move(call); }
    void Step(int frames = 1);
    void StepRendered(int frames = 1);
    void Wait(double seconds) { Step(int(std::lround(seconds / FRAME_SECONDS))); }
    /// Steps until `done` holds, leaving real time for worker threads; false after a minute of real time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done);

    /// Each of these steps the frames that its events need.
    void Send(Engine::HostEvent event);
    void Press(Engine::Vector2 position);
    void MoveTo(Engine::Vector2 position, int frames = 1);
    void Release();
    void Tap(Engine::Vector2 position);
    /// Presses and releases before one frame, as a quick mouse click or a touchpad's tap may arrive.
    void Click(Engine::Vector2 position);
    /// Comes to rest before lifting.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int frames = 12);
    /// Lifts while still moving.
    void Fling(Engine::Vector2 from, Engine::Vector2 to, int frames = 6);
    /// Two fingers side by side, the given number of pixels apart.
    void Pinch(Engine::Vector2 center, float fromSpan, float toSpan, int frames = 12);
    void Wheel(Engine::Vector2 position, float notches);
    void PressKey(Engine::Key key, bool control = false, bool shift = false);
    void Type(const std::string& text);

    /// Draws one more frame and answers what a display then shows.
    Engine::Image Capture(int display = 0);
    /// The same, saved as `build/<preset>/screenshots/<name>.png`.
    Engine::Image Screenshot(const std::string& name, int display = 0);

private:
    void Start();
    void Frame(bool render);

    ScriptedHost _host;
    bool _graphics;
    std::function<void()> _makeRun;
    std::unique_ptr<Engine::Application> _application;
    Engine::Vector2 _pointer;
    bool _renderEveryFrame = false;
    std::function<void()> _beforeFrame;
};

} // namespace Testing
