/// A seeded stream of random user actions (taps, drags, pinches, the wheel, keys, text, pauses and display changes)
/// sent to the whole app through the host's event queue, with the checks that must hold after each of them. The same
/// seed on the same build gives the same actions, so that a failure can be replayed.
#pragma once

#include "engine/base/log.h"
#include "scene/core/scene_state.h"
#include "support/app/app_driver.h"

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <random>

namespace Testing {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    int events = 2000;
    /// Every so many events Escape must lead back to the bare scene.
    int backEvery = 300;
    /// Every so many events a frame is drawn, since drawing in software is slow.
    int renderEvery = 3;
};

class Monkey {
public:
    using Options = MonkeyOptions;

    /// The screens that a run is meant to reach, for the report of where it went.
    enum class Screen {
        Menu,
        MenuPage,
        Search,
        Bookmarks,
        Info,
        Atlas,
        TimeMachine,
        CloseUp,
        Movie,
        SpacecraftScene,
        Count
    };

    /// Reads `SKYLOOM_MONKEY_SEED` and `SKYLOOM_MONKEY_EVENTS` over the defaults.
    static Options FromEnvironment(Options defaults);

    Monkey(AppDriver& app, const Options& options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Sends the events, and stops at the first one after which a check fails; answers what failed, with the seed, the
    /// event's index and the last events, or nothing when every check held.
    std::optional<std::string> Run();

    /// Presses Escape until the bare scene is back, and brings back its controls if a tap hid them; answers what
    /// failed.
    std::optional<std::string> BackToScene();

    /// How many events left each screen shown.
    int Visits(Screen screen) const { return _visits[int(screen)]; }
    std::string VisitReport() const;

private:
    /// Sends one random action with the frames it needs, and answers a line that describes it.
    std::string Act();
    /// A shown control that takes input, or null.
    const Orvane::Interface::Control* AnyControl();
    std::string TapSomething();
    std::string ChangeDisplay();
    std::string Burst();
    std::string SendKey();
    std::string SendText();
    /// Opens a guided movie or a spacecraft scene as the menu and the search do, and sometimes leaves it at once.
    std::string OpenAnotherScene();
    std::optional<std::string> Check();
    void CountVisits();
    Engine::Vector2 AnyPoint();
    std::string Failure(const std::string& what) const;

    AppDriver& _app;
    Options _options;
    std::mt19937_64 _random;
    int _index = 0;
    std::deque<std::string> _recent;
    Orvane::Skyloom::SceneState _state{};
    /// Logged from any thread.
    std::mutex _errorsMutex;
    std::vector<std::string> _errors;
    std::unique_ptr<Engine::Log::Listener> _listener;
    std::array<int, int(Screen::Count)> _visits{};
};

} // namespace Testing
