/// A seeded stream of random user actions (taps, drags, pinches, the wheel, keys, text, pauses and display changes)
/// sent to the whole app through the host's event queue, with the checks that must hold after each of them.
///
/// Which action comes next depends on what the app shows, and that on how fast its workers were: the same seed may
/// well play another stream on another machine or build. So each run writes its journal as it goes, every input and
/// every frame stepped, in the order sent, and a journal replays exactly: the same inputs in the same frames, with
/// the same checks. See docs/testing.md.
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
#include <string>

namespace Testing {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    int events = 2000;
    /// Every so many events Escape must lead back to the bare scene.
    int backEvery = 300;
    /// Every so many events a frame is drawn, since drawing in software is slow.
    int renderEvery = 3;
    /// Where the run writes its journal; none writes none.
    std::string journal;
    /// A journal to play instead of the seed's random actions.
    std::string replay;
    /// Each frame waits until the works that the app runs in the background (reading bundles and resources, decoding
    /// textures) have ended, so that how fast the machine is decides nothing and a journal replays what its run did.
    /// Without it the workers run free, as in the app.
    bool waitForWorkers = true;
};

class MonkeyHand;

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

    /// Reads `SKYLOOM_MONKEY_SEED`, `SKYLOOM_MONKEY_EVENTS`, `SKYLOOM_MONKEY_JOURNAL`, `SKYLOOM_MONKEY_REPLAY` and
    /// `SKYLOOM_MONKEY_FREE_WORKERS` over the defaults. Without a journal named, a run writes
    /// `<build>/monkey/seed-<seed>.journal`, and a replay
    /// `<build>/monkey/replay-<seed>.journal`.
    static Options FromEnvironment(Options defaults);

    Monkey(AppDriver& app, const Options& options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Sends the events, or plays the journal, and stops at the first one after which a check fails; answers what
    /// failed, with the seed, the event's index and the last events, or nothing when every check held.
    std::optional<std::string> Run();

    /// Presses Escape until the bare scene is back, and brings back its controls if a tap hid them; answers what
    /// failed.
    std::optional<std::string> BackToScene();

    /// Where the app is: the scene, its state, the open panels, the selected body and the camera. Written last in the
    /// journal, so that a replay can be compared with its run.
    static std::string EndState();
    /// The scene and its state, written after each event: where a replay parts from its run.
    static std::string Where();

    /// What the run used: a replay takes its seed and events from the journal.
    const Options& Used() const { return _options; }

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
    /// Whether the way back has ended where it should: the bare solar system, with its controls.
    std::optional<std::string> BackVerdict();
    /// The presses, waits and tap of BackToScene; answers only what fails on the way.
    std::optional<std::string> WayBack();
    std::optional<std::string> Replay();
    void CountVisits();
    Engine::Vector2 AnyPoint();
    std::string Failure(const std::string& what) const;

    AppDriver& _app;
    Options _options;
    /// Every input and frame goes through it, and into the journal.
    std::unique_ptr<MonkeyHand> _hand;
    std::mt19937_64 _random;
    int _index = 0;
    std::deque<std::string> _recent;
    Orvane::Skyloom::SceneState _state{};
    /// Logged from any thread.
    std::mutex _errorsMutex;
    std::vector<std::string> _errors;
    std::unique_ptr<Engine::Log::Listener> _listener;
    std::array<int, int(Screen::Count)> _visits{};
    bool _differs = false;
};

} // namespace Testing
