/// One run of the engine on a host: starts its subsystems in order, runs frames, and stops them in reverse.
#pragma once

#include "engine/base/event.h"
#include "engine/host/host.h"
#include "engine/resources/preferences.h"
#include "engine/runtime/frame_pacer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

class FontLibrary;
class World;

class Application {
public:
    /// A host without a GL context runs everything but the rendering.
    enum class Rendering { On, Off };

    explicit Application(Host& host, Rendering rendering = Rendering::On);
    /// Runs the quit hooks, destroys the scene, stops the services and saves the preferences.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Throws when none runs.
    static Application& Current();
    /// Counts the applications that this process has started. Any thread.
    static int RunId();

    /// Runs frames at the target rate until the host or Quit ends the application. While the picture rests, only a
    /// few a second; an event from the host is handled at once.
    void Run();
    /// One whole frame. While the application is paused only the host's events are read.
    void Frame();
    /// The three parts of a frame, for benchmarks and for tests that need no picture of most frames.
    void Update();
    void Render();
    void EndFrame();

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    /// Registers the stopping of a service. These run after the scene is destroyed, the last registered first.
    void AtShutdown(std::function<void()> stop) { _stops.push_back(std::move(stop)); }

    /// Makes the run's one T now, from these arguments. It ends after the scene is destroyed, as if by AtShutdown, so
    /// that the run's parts end in the reverse order of their making. Making a second T in one run is an error. This
    /// is where process-wide state lives, so that every run starts afresh. Main thread only.
    template <class T, class... Args>
    static T& Make(Args&&... args) {
        Application& application = Current();
        if (Made<T>())
            throw std::logic_error(TypeName(typeid(T)) + " is made twice in one run");
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *owned;
        Made<T>() = &made;
        application.AtShutdown([owned = std::move(owned)]() mutable {
            owned.reset();
            Made<T>() = nullptr;
        });
        return made;
    }

    /// The T that the run made. One that it has not made is an error at once, naming the type: the run object says
    /// what a run makes, and in which order. Any thread, once the run has made it.
    template <class T>
    static T& Service() {
        if (T* made = Made<T>())
            return *made;
        throw std::logic_error(TypeName(typeid(T)) + " was not made by the run");
    }

    /// Whether the run has made a T. Any thread.
    template <class T>
    static bool Has() {
        return Made<T>() != nullptr;
    }

    /// The name of a type as the code spells it, namespaces included.
    static std::string TypeName(const std::type_info& type);

    /// Raised in every frame before the components' hooks.
    Event<> FrameStarted;

    /// Hands the frame's input to the active scene: in every frame, once the scene loads that were asked for are done
    /// and before any component's Update, so that no scene has to remember to ask for it. The toolkit's input root
    /// (Interface::StartToolkit) is the one stage of a run.
    void SetInputStage(std::function<void()> stage) { _inputStage = std::move(stage); }

private:
    template <class T>
    static std::atomic<T*>& Made() {
        static std::atomic<T*> made = nullptr;
        return made;
    }

    void Handle(AppEvent event);

    Host& _host;
    Rendering _rendering;
    Preferences _preferences;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<World> _world;
    std::function<void()> _inputStage;
    std::vector<std::function<void()>> _stops;
    std::vector<HostEvent> _events;
    FramePacer _pacer;
    bool _paused = false;
    bool _quitRequested = false;
};

} // namespace Engine
