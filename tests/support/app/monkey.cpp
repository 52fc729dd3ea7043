/*
 * Drives the app with random but repeatable input and looks after each event for logged errors, a
 * quit, or a camera or clock that is no longer finite. Monkey picks the actions from a seeded
 * generator and MonkeyHand carries them out, writing each to a journal. At intervals the run
 * presses its way back to the bare solar system and judges whether it got there. Replay feeds a
 * journal's lines through the same hand and makes the same checks at the same places, so what the
 * hand writes and what it reads must change together.
 */
#include "support/app/monkey.h"

#include "engine/effects/camera_fade.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "interface/launcher.h"
#include "interface/menu/new_menu_view.h"
#include "interface/skyloom_ui.h"
#include "loading/queues/run_in_background.h"
#include "movies/catalogue/shelf.h"
#include "movies/player/form_movie.h"
#include "movies/spacecraft/scene_main.h"
#include "movies/spacecraft/scenes_manager.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/scene_parts.h"
#include "support/basics/test_paths.h"
#include "ui/mouse_manager.h"
#include "views/atlas/atlas_view.h"
#include "views/info/info_view.h"
#include "views/search/search_view.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <type_traits>
#include <variant>

using namespace Engine;
using namespace Orvane::Skyloom;
using Orvane::Interface::Control;

namespace Testing {
namespace {

/// The events shown with a failure.
constexpr std::size_t RECENT = 40;
/// Enough to close an alert, a page, the menu and the info panel in turn.
constexpr int BACK_PRESSES = 8;
// Each round presses back up to BACK_PRESSES times and then waits for a transition to end, so a
// way back takes at most 24 presses in the solar system.
constexpr int BACK_ROUNDS = 3;
/// Ten seconds, longer than any transition of the scene.
constexpr int TRANSITION_FRAMES = 600;
/// Longer than the controls take to fade in or out.
constexpr double CONTROLS_FADE_SECONDS = 0.6;
/// Pixels; in a window smaller than this either way the controls may lie off the screen.
constexpr float MIN_SIZE = 320;
/// The first frame of a run: a start takes some 350 to 450 frames, waiting for its workers in real time.
constexpr int START_FRAME = 900;
/// Long runs say how far they have come.
constexpr int PROGRESS_EVERY = 5000;

/// Names and words that lead somewhere in the search and the atlas, and text that a field must survive.
constexpr const char* WORDS[] = {
    "Earth",  "Mars",  "Saturn",  "moon",         "Jupiter", "Io",    "Pluto", "Halley",  "ISS",
    "Sirius", "rings", "eclipse", "20",           "1969",    "Venus", "cr",    "Olympus", "Mare",
    "a",      "zz",    "Ü",       "İstanbul",     "火星",    "مريخ",  "🚀",     " ",       "%s%n",
    "\\",     "'\"",   "e\u0301", "\xef\xbb\xbf", "a\tb",    "ß",     "Ⅻ",
};

/// Screens from a watch to a wide monitor, turned either way.
constexpr std::pair<int, int> SIZES[] = {{1280, 720},  {720, 1280}, {1920, 1080}, {800, 600}, {540, 960},
                                         {2560, 1440}, {480, 320},  {1024, 768},  {320, 480}, {1280, 800},
                                         {200, 120},   {64, 64},    {1, 1}};
constexpr float DPIS[] = {96, 160, 240, 320, 480, 72};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// In the order of Engine::Key.
constexpr const char* KEY_NAMES[] = {"Escape", "Menu",  "Enter", "Tab",  "Space",       "Backspace", "Delete",
                                     "Left",   "Right", "Up",    "Down", "Home",        "End",       "A",
                                     "C",      "V",     "X",     "Z",    "LeftControl", "Other"};
// The names are looked up by the key's number, so a key added to the enum without a name here
// would read past the end. The count is checked, the order is not.
static_assert(std::size(KEY_NAMES) == std::size_t(Key::Other) + 1);

/// In the order of Engine::AppEvent.
constexpr const char* APP_EVENT_NAMES[] = {"paused", "resumed", "focus gained", "focus lost", "low memory", "quit"};

/// In the order of SceneState.
constexpr const char* SCENE_STATE_NAMES[] = {"true scale",
                                             "orrery",
                                             "to the orrery",
                                             "from the orrery",
                                             "info view",
                                             "leaving the info view",
                                             "entering the info view"};

std::string HeldKeys() {
    std::string held = Input::IsHeld(MouseButton::Left) ? " left button" : "";
    held += Input::IsHeld(MouseButton::Right) ? " right button" : "";
    for (int key = 0; key <= int(Key::Other); ++key)
        if (Input::IsHeld(Key(key)))
            held += std::string(" ") + KEY_NAMES[key];
    return held;
}

std::string Describe(Vector2 p) {
    return fmt::format("({:.0f}, {:.0f})", p.x, p.y);
}

// A panel or an alert that is still closing counts as not bare, so a caller that presses back
// until this holds has to give it time between the presses.
bool IsBare() {
    const SkyloomUI* ui = Testing::LiveInterface();
    return ui && Testing::LiveSolarSystem() && !ui->Panels().IsAnyOpened() && !ui->Panels().IsAnyAnimating() &&
           !ui->Alerts().IsAlertOpened() && !ui->Alerts().IsAnyAnimating();
}

/// Whether the scene is between two of its states, in which the user cannot act, or has one still to come: a flight
/// to a body may end in the info view.
bool InTransition() {
    SolarSystem* scene = Testing::LiveSolarSystem();
    if (!scene)
        return false;
    // The info view is a state to rest in, like the two planet modes; any other state is a passage
    // between them. A deferred action counts as well, though nothing may move yet, because it will
    // start something once it runs.
    const SceneState state = scene->Modes().CurrentState();
    const SkyloomUI* ui = Testing::LiveInterface();
    return scene->IsAnimating() || !(scene->IsPlanetMode() || state == SceneState::InfoScreen) ||
           (ui && ui->HasDeferredAction());
}

/// A window too small for the controls may rightly lie without them.
bool ControlsShown() {
    const Control* button = FindControl("MenuButton");
    // The limit is exclusive: at 480x320 neither side is below 320, so the button has to be there,
    // while at 200x120 the answer is yes without a look at it.
    return Engine::Screen::Size().x < MIN_SIZE || Engine::Screen::Size().y < MIN_SIZE || (button && IsShown(*button));
}

/// Empty space, where a tap shows or hides the controls.
Vector2 Edge() {
    return {2, Engine::Screen::Size().y / 2};
}

// Words the failure when the scene is not bare. The last case, with no panel or alert open, is the
// one where something is still animating or the scene has gone missing.
std::string WhatIsOpen() {
    const SkyloomUI* ui = Testing::LiveInterface();
    if (!ui)
        return fmt::format("the scene \"{}\", without the main interface{}", Scene::ActiveName(),
                           Testing::LiveSolarSystem() ? ", though the solar system is there" : "");
    std::string open;
    for (const Handle<Orvane::Interface::Panel>& panel : ui->Panels().Panels())
        if (panel && !panel->IsClosed())
            open += " " + panel->Object().Name();
    if (ui->Alerts().IsAlertOpened())
        open += " an alert";
    return open.empty() ? "nothing, yet the scene is not bare" : "still open:" + open;
}

/// The next word of a journal's line as a number; a word that is not one reads as 0.
float ReadNumber(std::istringstream& in) {
    // Read as a word and not with >> into a float, which does not take the "inf" and "nan" that
    // the journal may hold; strtof reads both.
    std::string word;
    in >> word;
    return std::strtof(word.c_str(), nullptr);
}

long long ReadInteger(std::istringstream& in) {
    // Stays 0 when the line has ended. A word that is no number also gives 0 and puts the stream
    // into failure, so that what is read after it comes out as 0 too.
    long long value = 0;
    in >> value;
    return value;
}

} // namespace

/// Sends the monkey's inputs and steps its frames, and writes each to the journal as it goes; or reads a journal and
/// does the same again. A line is an operation and its arguments; numbers are written so as to read back exactly.
class MonkeyHand {
public:
    MonkeyHand(AppDriver& app, const std::string& journal, bool waitForWorkers) : _app(app) {
        if (waitForWorkers)
            _app.BeforeEachFrame([] {
                // Before a frame is stepped the background work has to be done, so that its
                // results arrive at the same frame in a run and in its replay. The deadline keeps
                // a worker that hangs from hanging the test: after a minute the frame goes ahead
                // without it.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                while (Orvane::BackgroundWorksRunning() > 0 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
        // Without a path the file stays closed and Write does nothing, while the inputs work as
        // before.
        if (journal.empty())
            return;
        std::filesystem::create_directories(std::filesystem::path(journal).parent_path());
        _out.open(journal, std::ios::trunc);
        if (!_out)
            throw std::runtime_error("cannot write the monkey's journal " + journal);
    }

    // Takes the wait for the workers out of the driver, which lives on after the hand. A copy
    // would take it out too early when it went, which is why copying is forbidden.
    ~MonkeyHand() { _app.BeforeEachFrame({}); }
    MonkeyHand(const MonkeyHand&) = delete;
    MonkeyHand& operator=(const MonkeyHand&) = delete;

    /// A line that is not an input: a comment, an event's end, the way back's verdict.
    void Note(const std::string& line) { Write(line); }
    /// What follows the run is the test's, not the run's.
    void Close() { _out.close(); }

    // Like the other inputs, apart from StepUntil, this writes its line before it acts. If the app
    // throws or dies in the middle, the journal ends with the input that did it, and a replay
    // reaches it again.
    void Step(int frames) {
        Write(fmt::format("step {}", frames));
        _app.Step(frames);
    }
    // Rounded, not cut: at sixty frames a second 0.6 seconds are 36 frames, but the division may
    // come out a hair below and would then lose one.
    void Wait(double seconds) { Step(int(std::lround(seconds / EngineDriver::FRAME_SECONDS))); }
    void StepRendered(int frames) {
        Write(fmt::format("render {}", frames));
        _app.StepRendered(frames);
    }
    /// Steps until `done`, and writes how many frames that took: a replay steps as many, whatever its own workers do.
    bool StepUntil(const std::function<bool()>& done) {
        // Counts the looks that found it not done, each of which is followed by a frame. If the
        // third look succeeds, two frames were stepped, and the line is "until 2 1".
        int frames = 0;
        const bool reached = _app.StepUntil([&] {
            const bool now = done();
            frames += !now;
            return now;
        });
        // Without success the last look stepped no frame.
        Write(fmt::format("until {} {}", reached ? frames : frames - 1, int(reached)));
        return reached;
    }
    void Tap(Vector2 at) {
        Write(fmt::format("tap {} {}", at.x, at.y));
        _app.Tap(at);
    }
    void Press(Vector2 at) {
        Write(fmt::format("press {} {}", at.x, at.y));
        _app.Press(at);
    }
    void Release() {
        Write("release");
        _app.Release();
    }
    // The word is both the choice of gesture and the operation in the journal, so it has to be one
    // that Play knows: "fling" or "drag".
    void Drag(const char* how, Vector2 from, Vector2 to, int frames) {
        Write(fmt::format("{} {} {} {} {} {}", how, from.x, from.y, to.x, to.y, frames));
        if (std::string_view(how) == "fling")
            _app.Fling(from, to, frames);
        else
            _app.Drag(from, to, frames);
    }
    void Pinch(Vector2 centre, float from, float to, int frames) {
        Write(fmt::format("pinch {} {} {} {} {}", centre.x, centre.y, from, to, frames));
        _app.Pinch(centre, from, to, frames);
    }
    void Wheel(Vector2 at, float notches) {
        Write(fmt::format("wheel {} {} {}", at.x, at.y, notches));
        _app.Wheel(at, notches);
    }
    void PressKey(Key key, bool control, bool shift) {
        Write(fmt::format("key {} {} {}", int(key), int(control), int(shift)));
        _app.PressKey(key, control, shift);
    }
    void PressBack() {
        Write("back");
        _app.PressBack();
    }
    /// Queued, and a frame stepped.
    void Send(const HostEvent& event) {
        Write("send " + Encode(event));
        _app.Send(event);
    }
    /// Queued for the next frame.
    void Queue(const HostEvent& event) {
        Write("queue " + Encode(event));
        _app.Host().input.Send(event);
    }
    void SetVisible(bool visible) {
        Write(fmt::format("visible {}", int(visible)));
        _app.Host().displays.visible = visible;
    }
    void Resize(int width, int height) {
        Write(fmt::format("resize {} {}", width, height));
        _app.Host().displays.Resize(width, height);
    }
    void SetDpi(float dpi) {
        Write(fmt::format("dpi {}", dpi));
        _app.Host().displays.SetDpi(dpi);
    }
    void SetSafeArea(Rect area) {
        Write(fmt::format("safe {} {} {} {}", area.x, area.y, area.width, area.height));
        _app.Host().displays.SetSafeArea(area);
    }
    void Plug(int width, int height) {
        Write(fmt::format("plug {} {}", width, height));
        _app.Host().displays.Plug(width, height);
    }
    void Unplug() {
        Write("unplug");
        _app.Host().displays.Unplug();
    }
    // No orientation is written as -1, and Play turns a negative number back into none. Zero
    // cannot serve for that, being the number of an orientation.
    void SetHeld(std::optional<ScreenOrientation> held) {
        Write(fmt::format("held {}", held ? int(*held) : -1));
        _app.Host().rotation.held = held;
    }
    /// As the menu and the search open a movie or a spacecraft scene.
    void OpenScene(SearchViewCategory category, const std::string& name) {
        // The name goes last and is read back as a single word, so it must not contain a space.
        Write(fmt::format("open {} {}", int(category), name));
        Launcher::OnSearchViewItemSelected(_app.Interface(), category, name);
    }

    /// Does what a journal's line says, and writes it to this run's journal; false for a line that is not an input.
    bool Play(const std::string& line) {
        // The readers below take words from this one stream in turn, so each branch has to read
        // its arguments in the order in which the matching method writes them.
        std::istringstream in(line);
        std::string op;
        in >> op;
        const auto number = [&] { return ReadNumber(in); };
        const auto integer = [&] { return ReadInteger(in); };
        const auto point = [&] {
            const float x = number();
            return Vector2{x, number()};
        };
        if (op == "step") {
            Step(int(integer()));
        } else if (op == "render") {
            StepRendered(int(integer()));
        } else if (op == "until") {
            // The journal does not hold the condition, so the frames it counted are stepped
            // instead: "until 2 1" steps two. The second number, whether the condition was met, is
            // only copied on.
            const int frames = int(integer());
            Write(fmt::format("until {} {}", frames, integer()));
            _app.Step(frames);
        } else if (op == "tap") {
            Tap(point());
        } else if (op == "press") {
            Press(point());
        } else if (op == "release") {
            Release();
        } else if (op == "drag" || op == "fling") {
            // Read into variables before the call, because C++ does not fix the order in which a
            // call's arguments are evaluated. With two point() calls as arguments the drag could
            // run from its end to its start.
            const Vector2 from = point(), to = point();
            Drag(op == "fling" ? "fling" : "drag", from, to, int(integer()));
        } else if (op == "pinch") {
            const Vector2 centre = point();
            const float from = number(), to = number();
            Pinch(centre, from, to, int(integer()));
        } else if (op == "wheel") {
            const Vector2 at = point();
            Wheel(at, number());
        } else if (op == "key") {
            const auto key = Key(integer());
            const bool control = integer() != 0;
            PressKey(key, control, integer() != 0);
        } else if (op == "back") {
            PressBack();
        } else if (op == "send" || op == "queue") {
            // The words after "send" and "queue" are the same; the two differ only in whether a
            // frame follows at once. An unknown kind of event throws here, which Replay reports as
            // a failure at this line.
            const HostEvent event = Decode(in);
            op == "send" ? Send(event) : Queue(event);
        } else if (op == "visible") {
            SetVisible(integer() != 0);
        } else if (op == "resize") {
            const int width = int(integer());
            Resize(width, int(integer()));
        } else if (op == "dpi") {
            SetDpi(number());
        } else if (op == "safe") {
            const float x = number(), y = number(), width = number();
            SetSafeArea({x, y, width, number()});
        } else if (op == "plug") {
            const int width = int(integer());
            Plug(width, int(integer()));
        } else if (op == "unplug") {
            Unplug();
        } else if (op == "held") {
            const long long held = integer();
            // The inverse of SetHeld, where -1 stands for no orientation.
            SetHeld(held < 0 ? std::nullopt : std::optional(ScreenOrientation(held)));
        } else if (op == "open") {
            const auto category = SearchViewCategory(integer());
            std::string name;
            in >> name;
            OpenScene(category, name);
        } else {
            // Nothing has been sent or written by now, so the caller is free to reject the line.
            return false;
        }
        return true;
    }

private:
    void Write(const std::string& line) {
        // Flushed line by line, since a crash would otherwise take the last inputs with it, and
        // those are the ones that matter. After Close this does nothing, so the hand can still be
        // used without adding to the journal.
        if (_out.is_open())
            _out << line << '\n' << std::flush;
    }

    // Text may hold spaces, tabs and line breaks, which would split a journal line into the wrong
    // words. Two digits a byte make it one word: "a", a tab and "b" become 610962. Empty text is
    // written as "-", so that there is still a word to read.
    static std::string Hex(const std::string& text) {
        std::string hex;
        for (const unsigned char c : text)
            hex += fmt::format("{:02x}", c);
        return hex.empty() ? "-" : hex;
    }

    static std::string Unhex(const std::string& hex) {
        std::string text;
        // Takes the digits in pairs and leaves out a single one at the end. A pair that does not
        // begin with a hexadecimal digit makes stoi throw.
        for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
            text += char(std::stoi(hex.substr(i, 2), nullptr, 16));
        return text;
    }

    // The first word names the kind, and the fields follow in the order in which Decode reads
    // them. A field added to an event has to be added in both, or a replay sends something else
    // than the run did. The last branch takes AppEvent, which is nothing but its number.
    static std::string Encode(const HostEvent& event) {
        return std::visit(
            [](const auto& e) -> std::string {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, MouseEvent>)
                    return fmt::format("mouse {} {} {} {}", int(e.action), e.position.x, e.position.y, int(e.button));
                else if constexpr (std::is_same_v<T, FingerEvent>)
                    return fmt::format("finger {} {} {} {} {}", int(e.action), e.position.x, e.position.y, e.id,
                                       e.pressure);
                else if constexpr (std::is_same_v<T, WheelEvent>)
                    return fmt::format("wheel {}", e.notches);
                else if constexpr (std::is_same_v<T, KeyEvent>)
                    return fmt::format("key {} {} {} {} {}", int(e.key), int(e.down), int(e.repeat), int(e.shift),
                                       int(e.control));
                else if constexpr (std::is_same_v<T, TextEvent>)
                    return fmt::format("text {} {}", int(e.composing), Hex(e.text));
                else
                    return fmt::format("app {}", int(e));
            },
            event);
    }

    static HostEvent Decode(std::istringstream& in) {
        std::string kind;
        in >> kind;
        const auto number = [&] { return ReadNumber(in); };
        const auto integer = [&] { return ReadInteger(in); };
        if (kind == "mouse") {
            const auto action = PointerAction(integer());
            const float x = number(), y = number();
            // Unlike the arguments of a call, the parts of a braced list are evaluated from left
            // to right, so the button is read in its turn after the position.
            return MouseEvent{action, {x, y}, MouseButton(integer())};
        }
        if (kind == "finger") {
            const auto action = PointerAction(integer());
            const float x = number(), y = number();
            const std::int64_t id = integer();
            return FingerEvent{action, {x, y}, id, number()};
        }
        if (kind == "wheel")
            return WheelEvent{number()};
        if (kind == "key") {
            // The fields are filled one statement at a time, in Encode's order: down, repeat,
            // shift, control. The key is the only one read inside the braces.
            KeyEvent key{.key = Key(integer())};
            key.down = integer() != 0;
            key.repeat = integer() != 0;
            key.shift = integer() != 0;
            key.control = integer() != 0;
            return key;
        }
        if (kind == "text") {
            // The journal puts the flag before the text, the event the text before the flag, so
            // the flag is read first and kept.
            const bool composing = integer() != 0;
            std::string hex;
            in >> hex;
            return TextEvent{Unhex(hex), composing};
        }
        if (kind == "app")
            return AppEvent(integer());
        throw std::runtime_error("the journal has an unknown event: " + kind);
    }

    // Not owned. It must outlive the hand, whose destructor still calls it.
    AppDriver& _app;
    std::ofstream _out;
};

// The environment overrides what the test passes in. The seed and the replay have to be read
// before the journal, whose default name is made from them.
Monkey::Options Monkey::FromEnvironment(Options defaults) {
    if (const char* seed = std::getenv("SKYLOOM_MONKEY_SEED"))
        defaults.seed = std::strtoull(seed, nullptr, 10);
    // Text that is no number counts as 0 and is raised to 1, so a run has at least one event.
    if (const char* events = std::getenv("SKYLOOM_MONKEY_EVENTS"))
        defaults.events = std::max(1, std::atoi(events));
    if (const char* replay = std::getenv("SKYLOOM_MONKEY_REPLAY"); replay && *replay)
        defaults.replay = replay;
    // Set to anything that does not begin with 0, this lets the workers run in their own time.
    // Their results may then fall on other frames, and a replay may differ from its run.
    if (const char* workers = std::getenv("SKYLOOM_MONKEY_FREE_WORKERS"); workers && *workers && *workers != '0')
        defaults.waitForWorkers = false;
    // Without a path of its own, seed 7 writes seed-7.journal, and a replay of that file writes
    // seed-7.replayed.journal. The other name keeps the replay from emptying the journal it is
    // reading.
    if (const char* journal = std::getenv("SKYLOOM_MONKEY_JOURNAL"); journal && *journal)
        defaults.journal = journal;
    else
        defaults.journal =
            (BuildDir() / "monkey" /
             (defaults.replay.empty() ? fmt::format("seed-{}.journal", defaults.seed)
                                      : std::filesystem::path(defaults.replay).stem().string() + ".replayed.journal"))
                .string();
    return defaults;
}

Monkey::Monkey(AppDriver& app, const Options& options)
    : _app(app), _options(options), _hand(std::make_unique<MonkeyHand>(app, options.journal, options.waitForWorkers)),
      _random(options.seed) {
    // Messages may come from worker threads, so the list is filled under a lock, which Check takes
    // as well. Errors are only collected here; the run ends at the next Check.
    _listener = std::make_unique<Log::Listener>([this](Log::Level level, std::string_view message) {
        const std::lock_guard lock(_errorsMutex);
        if (level == Log::Level::Error)
            _errors.emplace_back(message);
    });
}

// Defined here because a unique_ptr can only destroy a MonkeyHand where that class is complete,
// which it is in this file.
Monkey::~Monkey() = default;

// Returns nothing when the run went well, otherwise the report of the first failure. Each event
// goes through the same steps: act, write what was done and where the app is, count the screens in
// view, check, and at intervals find the way back.
std::optional<std::string> Monkey::Run() {
    if (!_options.replay.empty())
        return Replay();
    _hand->Note(fmt::format("# the monkey's journal of seed {}, {} events", _options.seed, _options.events));
    // The app's start waits for its workers in real time, so that it takes more or fewer frames: the run begins at a
    // frame that a replay's start will have reached too.
    if (const int behind = START_FRAME - Time::FrameCount(); behind > 0)
        _app.Step(behind);
    // The frame that was really reached, which lies beyond START_FRAME if the start took longer
    // than that. Replay lines itself up with this number and not with the constant.
    _hand->Note(fmt::format("start {}", Time::FrameCount()));
    std::optional<std::string> failure;
    for (_index = 0; _index < _options.events && !failure; ++_index) {
        std::string action;
        try {
            action = Act();
            // 0 turns the drawing off. With 100, the events 0, 100, 200 and so on are followed by
            // a drawn frame, and the others step without one.
            if (_options.renderEvery > 0 && _index % _options.renderEvery == 0)
                _hand->StepRendered(1);
        } catch (const std::exception& error) {
            // If Act itself threw, it returned no description and this entry is empty. The last
            // lines of the journal then tell which input it was.
            _recent.push_back(action);
            failure = Failure(std::string("the driver threw: ") + error.what());
            break;
        }
        if (SolarSystem* scene = Testing::LiveSolarSystem()) {
            const SceneState state = scene->Modes().CurrentState();
            // Compares with the state after the event before and stores the new one in the same
            // step, so the report mentions a state only where it changed.
            if (state != std::exchange(_state, state))
                action += fmt::format(" [scene: {}]", SCENE_STATE_NAMES[int(state)]);
        }
        // Written after the inputs that make up the event. The order matters to Replay, which runs
        // its check on meeting the "event" line and compares places on the "at" line that follows.
        _hand->Note(fmt::format("event {} {}", _index, action));
        _hand->Note("at " + Where());
        _recent.push_back(std::move(action));
        if (_recent.size() > RECENT)
            _recent.pop_front();
        CountVisits();
        if ((_index + 1) % PROGRESS_EVERY == 0)
            std::cout << "monkey: " << _index + 1 << " of " << _options.events << " events\n" << std::flush;
        // A failed check comes first and saves the way back, which would only bury the cause under
        // more input. With backEvery at 50 the way back follows events 49, 99 and so on, and the
        // last event too. The interval is a divisor and must not be 0.
        if (auto wrong = Check())
            failure = Failure(*wrong);
        else if ((_index + 1) % _options.backEvery == 0 || _index + 1 == _options.events)
            if (auto stuck = BackToScene())
                failure = Failure(*stuck);
        if (failure)
            break;
    }
    _hand->Note("end " + EndState());
    _hand->Close();
    return failure;
}

// Plays the inputs line by line and draws nothing from the generator. The lines that are not
// inputs tell it where the run checked itself, so that a failure shows up at the same event as it
// did there.
std::optional<std::string> Monkey::Replay() {
    std::ifstream in(_options.replay);
    if (!in)
        return "cannot read the journal " + _options.replay;
    std::optional<std::string> failure;
    std::string line;
    while (!failure && std::getline(in, line)) {
        // The closing state is there for a reader to compare; the replay stops at it and writes
        // its own.
        if (line.starts_with("end "))
            break;
        if (line.empty())
            continue;
        if (line.starts_with("#")) {
            _hand->Note(line);
            // The seed is taken over for the failure report. The count of events starts at 0 and
            // grows with the "event" lines, since a journal that broke off has fewer than its
            // heading promises.
            if (std::sscanf(line.c_str(), "# the monkey's journal of seed %" SCNu64, &_options.seed) == 1)
                _options.events = 0;
        } else if (line.starts_with("start ")) {
            // The app's own start waits for its workers, in real time, and may have taken fewer frames.
            const int start = std::atoi(line.c_str() + 6);
            // Frames can be added but not taken back. A replay whose start took longer than the
            // run's goes on all the same and leaves a note of how late it is.
            if (const int behind = start - Time::FrameCount(); behind > 0)
                _app.Step(behind);
            if (Time::FrameCount() != start)
                _hand->Note(fmt::format("# the replay starts {} frames late", Time::FrameCount() - start));
            _hand->Note(line);
        } else if (line.starts_with("event ")) {
            _hand->Note(line);
            // In "event 12 tap (3, 4)" the number begins at 6, the next space is at 8, and the
            // description runs from 9. A line without a description leaves an empty entry.
            const std::size_t space = line.find(' ', 6);
            _index = std::atoi(line.c_str() + 6);
            _options.events = std::max(_options.events, _index + 1);
            _recent.push_back(space == std::string::npos ? "" : line.substr(space + 1));
            if (_recent.size() > RECENT)
                _recent.pop_front();
            CountVisits();
            if (auto wrong = Check())
                failure = Failure(*wrong);
        } else if (line.starts_with("at ")) {
            const std::string here = Where();
            // Only the first difference is told, since those after it most likely follow from it.
            // It is a note and not a failure: the replay goes on, and its checks decide.
            if (line.substr(3) != here && !std::exchange(_differs, true)) {
                const std::string note = fmt::format("the replay differs from its run after event {}: the run was at "
                                                     "{}, the replay is at {}",
                                                     _index, line.substr(3), here);
                std::cout << "monkey: " << note << "\n" << std::flush;
                _hand->Note("# " + note);
            }
            // The replay's own place, not the one read, so that the two journals can be compared
            // line by line.
            _hand->Note("at " + here);
        } else if (line == "way back") {
            _hand->Note(line);
        } else if (line == "verdict") {
            _hand->Note(line);
            // The presses and waits of the way back stand in the journal as inputs and have been
            // played by now, so WayBack is not called again. Only its result is judged.
            if (auto stuck = BackVerdict())
                failure = Failure(*stuck);
        } else if (line.starts_with("failed")) {
            _hand->Note(line);
            // The run gave up in the middle of its way back. If the same fault shows here, Check
            // names it; if not, the replay still ends as a failure and quotes the run's own words.
            failure = Failure(Check().value_or("the run failed here on its way back (" + line.substr(6) +
                                               "), and the replay finds nothing wrong"));
        } else {
            try {
                if (!_hand->Play(line))
                    return "the journal " + _options.replay + " has a line that is not the monkey's: " + line;
            } catch (const std::exception& error) {
                failure =
                    Failure(std::string("the driver threw: ") + error.what() + ", at the journal's line: " + line);
            }
        }
    }
    _hand->Note("end " + EndState());
    _hand->Close();
    return failure;
}

// The scene's name, with the number of its state where there is a solar system. Replay compares it
// as text with what the run wrote, so another format would make older journals seem to differ.
std::string Monkey::Where() {
    const SolarSystem* scene = Testing::LiveSolarSystem();
    return scene ? fmt::format("{} {}", Scene::ActiveName(), int(scene->CurrentState())) : Scene::ActiveName();
}

// Written for people: Replay does not compare it. What belongs to the solar system or to the main
// interface is left out where there is none, as in a movie.
std::string Monkey::EndState() {
    std::string state = fmt::format("scene {}, {}x{}", Scene::ActiveName(), int(Engine::Screen::Size().x),
                                    int(Engine::Screen::Size().y));
    if (SolarSystem* scene = Testing::LiveSolarSystem()) {
        state += fmt::format(", {}", SCENE_STATE_NAMES[int(scene->Modes().CurrentState())]);
        if (const Planet* body = scene->SelectedPlanet())
            state += ", selected " + body->Object().Name();
        const CameraManager& rig = scene->SolarCameraManager();
        state +=
            fmt::format(", camera distance {:.6g}, alpha {:.6g}, theta {:.6g}", rig.Distance, rig.Alpha, rig.Theta);
        state += fmt::format(", clock {:.6f}", TimeMachineManager::JD());
    }
    if (const SkyloomUI* ui = Testing::LiveInterface()) {
        std::string open;
        for (const Handle<Orvane::Interface::Panel>& panel : ui->Panels().Panels())
            if (panel && !panel->IsClosed())
                open += " " + panel->Object().Name();
        state += ", open:" + (open.empty() ? std::string(" nothing") : open);
    }
    return state;
}

std::string Monkey::VisitReport() const {
    static constexpr const char* NAMES[] = {"menu",  "menu page",    "search",   "bookmarks", "info",
                                            "atlas", "time machine", "close-up", "movie",     "spacecraft scene"};
    // The names are matched to the screens by position. This catches a screen added without a
    // name, but not two in the wrong order.
    static_assert(std::size(NAMES) == std::size_t(Screen::Count));
    std::string report;
    for (int screen = 0; screen < int(Screen::Count); ++screen)
        report += fmt::format("{}{}: {}", screen ? ", " : "", NAMES[screen], _visits[screen]);
    return report;
}

Vector2 Monkey::AnyPoint() {
    const Vector2 size = Engine::Screen::Size();
    std::uniform_real_distribution<float> unit(0, 1);
    // The braces settle that x is drawn before y. As arguments of a call the two draws could come
    // in either order, and a seed would then not give the same points with each compiler.
    return {unit(_random) * size.x, unit(_random) * size.y};
}

// Picks one kind of action, carries it out through the hand and returns a description for the
// journal and the report. The choices come from the one seeded generator, so adding, dropping or
// moving a draw changes the rest of the run for a given seed.
std::string Monkey::Act() {
    // Weights, in percent, of the kinds of action: a tap on a control, a tap anywhere, a drag, a fling, a pinch, the
    // wheel, a key, text, a wait, a pause, a change of display, a burst of raw events, a long press, another scene.
    static constexpr int WEIGHTS[] = {32, 8, 9, 4, 5, 8, 8, 6, 6, 3, 4, 3, 4, 1};
    // The weights are relative and need not make 100. They add up to 101, so a tap on a control
    // has 32 chances in 101.
    std::discrete_distribution<int> kind(std::begin(WEIGHTS), std::end(WEIGHTS));
    std::uniform_int_distribution<int> frames(1, 20);
    // The case is the position in WEIGHTS, counted from 0. The long press, at 12, has no label of
    // its own and is the default.
    switch (kind(_random)) {
    case 0: return TapSomething();
    case 1: {
        const Vector2 at = AnyPoint();
        _hand->Tap(at);
        if (std::bernoulli_distribution(0.25)(_random)) {
            _hand->Tap(at);
            return "double tap " + Describe(at);
        }
        return "tap " + Describe(at);
    }
    case 2: {
        // Half of them from a control, so that sliders, spinners and lists are pulled.
        const Control* control = std::bernoulli_distribution(0.5)(_random) ? AnyControl() : nullptr;
        const Vector2 from = control ? UiDriver::CenterOf(*control) : AnyPoint(), to = AnyPoint();
        // The drag may destroy the control.
        const std::string origin = control ? " from " + control->Object().Name() : "";
        if (std::bernoulli_distribution(0.15)(_random)) {
            // Sent as three raw events with a frame after each, so the pointer jumps from one end
            // to the other in a single move, unlike the drag below, which is spread over frames.
            _hand->Send(MouseEvent{PointerAction::Down, from, MouseButton::Right});
            _hand->Send(MouseEvent{PointerAction::Move, to, MouseButton::Right});
            _hand->Send(MouseEvent{PointerAction::Up, to, MouseButton::Right});
            return "right drag " + Describe(from) + " to " + Describe(to);
        }
        _hand->Drag("drag", from, to, frames(_random));
        return "drag " + Describe(from) + " to " + Describe(to) + origin;
    }
    case 3: {
        const Vector2 from = AnyPoint(), to = AnyPoint();
        _hand->Drag("fling", from, to, std::uniform_int_distribution(2, 6)(_random));
        return "fling " + Describe(from) + " to " + Describe(to);
    }
    case 4: {
        const Vector2 centre = AnyPoint();
        std::uniform_real_distribution<float> span(20, 600);
        const float from = span(_random), to = span(_random);
        _hand->Pinch(centre, from, to, frames(_random));
        return fmt::format("pinch at {} from {:.0f} to {:.0f}", Describe(centre), from, to);
    }
    case 5: {
        // Mostly inwards, so that runs reach the close-ups.
        const Vector2 at = AnyPoint();
        // Of the 13 values from -4 to 8, eight are positive, four negative and one is 0.
        float notches = float(std::uniform_int_distribution(-4, 8)(_random));
        // One turn in ten is out of the ordinary: 8 notches become 8000, to try the limits of the
        // zoom, or about 1.14, a fraction such as a touchpad sends.
        if (std::bernoulli_distribution(0.1)(_random))
            notches = std::bernoulli_distribution(0.5)(_random) ? notches * 1000 : notches / 7;
        _hand->Wheel(at, notches);
        _hand->Step(frames(_random));
        return fmt::format("wheel {} at {}", notches, Describe(at));
    }
    case 6: return SendKey();
    case 7: return SendText();
    case 8: {
        const int wait = std::uniform_int_distribution(1, 180)(_random);
        _hand->Step(wait);
        return fmt::format("wait {} frames", wait);
    }
    case 9: {
        // Each event goes with the one that ends it, so the app is not left paused or without
        // focus for the actions that follow. Low memory has no opposite and is sent twice.
        static constexpr std::pair<AppEvent, AppEvent> PAIRS[] = {{AppEvent::Paused, AppEvent::Resumed},
                                                                  {AppEvent::FocusLost, AppEvent::FocusGained},
                                                                  {AppEvent::LowMemory, AppEvent::LowMemory}};
        const auto& [leave, back] = PAIRS[std::uniform_int_distribution(0, 2)(_random)];
        const int away = frames(_random);
        // Sometimes the window is minimized meanwhile, and draws nothing.
        const bool hidden = leave == AppEvent::Paused && std::bernoulli_distribution(0.5)(_random);
        _hand->Send(leave);
        _hand->SetVisible(!hidden);
        _hand->Step(away);
        // A drawn frame is asked for while the window is hidden, since the steps before it may not
        // reach the drawing code at all.
        if (hidden)
            _hand->StepRendered(1);
        _hand->SetVisible(true);
        _hand->Send(back);
        return fmt::format("app {}, {} after {} frames{}", APP_EVENT_NAMES[int(leave)], APP_EVENT_NAMES[int(back)],
                           away, hidden ? ", minimized meanwhile" : "");
    }
    case 10: return ChangeDisplay();
    case 11: return Burst();
    case 13: return OpenAnotherScene();
    default: {
        // A long press, which some lists and the scene treat apart from a tap.
        const Vector2 at = AnyPoint();
        _hand->Press(at);
        // A third of a second to one and a half, at sixty frames a second.
        _hand->Step(std::uniform_int_distribution(20, 90)(_random));
        _hand->Release();
        return "long press " + Describe(at);
    }
    }
}

// One of the controls that are shown and take the mouse, each as likely as the next, or null if
// there is none. The pointer holds only until the next input or frame, which may destroy the
// control.
const Control* Monkey::AnyControl() {
    std::vector<Control*> targets = Scene::FindComponents<Control>();
    std::erase_if(targets, [](const Control* control) { return !control->MouseControl() || !IsShown(*control); });
    if (targets.empty())
        return nullptr;
    return targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(_random)];
}

std::string Monkey::TapSomething() {
    const Control* control = AnyControl();
    if (!control) {
        _hand->Step(1);
        return "no control to tap";
    }
    const Control& target = *control;
    // The place and the name are copied before the tap, because the tap may close the page that
    // holds the control.
    const Vector2 at = UiDriver::CenterOf(target);
    const std::string name = target.Object().Name();
    _hand->Tap(at);
    // Sometimes no frame at all, so that the next action can fall into the middle of what the tap
    // set off.
    _hand->Step(std::uniform_int_distribution(0, 30)(_random));
    return "tap " + name + " at " + Describe(at);
}

std::string Monkey::Burst() {
    // Raw pointer events, several to a frame, unpaired, from mouse and fingers at once, some off the screen: what a
    // fast hand, a stuck driver or a window's edge can deliver.
    std::uniform_int_distribution<int> count(2, 12), action(0, 2), finger(0, 3);
    std::uniform_real_distribution<float> margin(-0.2f, 1.2f);
    const Vector2 size = Engine::Screen::Size();
    const int events = count(_random);
    for (int i = 0; i < events; ++i) {
        // One point in five may lie outside, by up to a fifth of the screen either way: on a width
        // of 1280, x runs from -256 to 1536.
        const Vector2 at = std::bernoulli_distribution(0.2)(_random)
                               ? Vector2{margin(_random) * size.x, margin(_random) * size.y}
                               : AnyPoint();
        const auto pointer = PointerAction(action(_random));
        if (std::bernoulli_distribution(0.5)(_random))
            _hand->Queue(MouseEvent{pointer, at});
        else
            _hand->Queue(FingerEvent{pointer, at, finger(_random)});
        // A frame follows about three events in ten, so that several of them usually arrive
        // together.
        if (std::bernoulli_distribution(0.3)(_random))
            _hand->Step(1);
    }
    // Lets go of the mouse and of the four fingers the burst may have put down. A finger left on
    // the screen would turn the taps that follow into gestures with two.
    _hand->Queue(MouseEvent{PointerAction::Up, AnyPoint()});
    for (int id = 0; id <= 3; ++id)
        _hand->Queue(FingerEvent{PointerAction::Up, AnyPoint(), id});
    _hand->Step(2);
    return fmt::format("burst of {} raw pointer events", events);
}

std::string Monkey::SendKey() {
    std::uniform_int_distribution<int> anyKey(0, int(Key::Other));
    std::bernoulli_distribution sometimes(0.15);
    const Key key = Key(anyKey(_random));
    const bool control = sometimes(_random), shift = sometimes(_random);
    // Escape in the bare scene leaves the app, as the back key does on a phone: the checks of the way back do that.
    if (key == Key::Escape && IsBare()) {
        _hand->Step(1);
        return "no Escape in the bare scene";
    }
    if (std::bernoulli_distribution(0.1)(_random)) {
        // Held down: the host repeats it.
        const int repeats = std::uniform_int_distribution(2, 30)(_random);
        // One press, its repeats and one release, with a frame after each: 30 repeats take 32
        // frames. Shift and control are flags on each of these events, not keys held down
        // themselves.
        _hand->Send(KeyEvent{.key = key, .down = true, .shift = shift, .control = control});
        for (int i = 0; i < repeats; ++i)
            _hand->Send(KeyEvent{.key = key, .down = true, .repeat = true, .shift = shift, .control = control});
        _hand->Send(KeyEvent{.key = key, .down = false, .shift = shift, .control = control});
        return fmt::format("key {}{}{} held for {} repeats", control ? "control " : "", shift ? "shift " : "",
                           KEY_NAMES[int(key)], repeats);
    }
    _hand->PressKey(key, control, shift);
    return fmt::format("key {}{}{}", control ? "control " : "", shift ? "shift " : "", KEY_NAMES[int(key)]);
}

std::string Monkey::SendText() {
    // The text and the flag are drawn before it is known whether a field is there to take them, so
    // the number of draws does not depend on that.
    std::string text = WORDS[std::uniform_int_distribution<std::size_t>(0, std::size(WORDS) - 1)(_random)];
    if (std::bernoulli_distribution(0.1)(_random))
        text = std::string(std::uniform_int_distribution(50, 400)(_random), 'W');
    const bool composing = std::bernoulli_distribution(0.15)(_random);
    // Text is only sent while the app has asked the host for typing.
    if (!_app.Host().input.typing) {
        _hand->Step(1);
        return "no text: nothing is typing";
    }
    _hand->Send(TextEvent{text, composing});
    return fmt::format("text \"{}\"{}", text, composing ? " composing" : "");
}

std::string Monkey::OpenAnotherScene() {
    // Only from the solar system, as the menu and the search are there, and not behind a fade that covers them.
    if (!Testing::LiveSolarSystem() || CameraFade::Current()) {
        _hand->Step(1);
        return "no other scene: the solar system is not shown";
    }
    // The shelf's rows, which the menu and the search list too: a new movie or scene is visited as it is added.
    const bool movie = std::bernoulli_distribution(0.5)(_random);
    const std::string name(
        movie ? MOVIE_ROWS.at(std::uniform_int_distribution<std::size_t>(0, MOVIE_ROWS.size() - 1)(_random)).id
              : SCENE_ROWS.at(std::uniform_int_distribution<std::size_t>(0, SCENE_ROWS.size() - 1)(_random)).id);
    _hand->OpenScene(movie ? SearchViewCategory::Movies : SearchViewCategory::Satellites, name);
    // From none to a second and a half, so that the next input may meet the fade, the loading or
    // the opened scene.
    const int frames = std::uniform_int_distribution(0, 90)(_random);
    _hand->Step(frames);
    // Sometimes the user changes their mind while it loads.
    if (std::bernoulli_distribution(0.25)(_random)) {
        _hand->PressBack();
        return fmt::format("open {} and press back after {} frames", name, frames);
    }
    return fmt::format("open {}, {} frames", name, frames);
}

// Changes one thing about the display and then steps two frames, so that the app has met the
// change before the next action.
std::string Monkey::ChangeDisplay() {
    ScriptedHost& host = _app.Host();
    switch (std::uniform_int_distribution(0, 4)(_random)) {
    case 0: {
        const auto [width, height] =
            SIZES[std::uniform_int_distribution<std::size_t>(0, std::size(SIZES) - 1)(_random)];
        _hand->Resize(width, height);
        _hand->Step(2);
        return fmt::format("resize to {}x{}", width, height);
    }
    case 1: {
        const float dpi = DPIS[std::uniform_int_distribution<std::size_t>(0, std::size(DPIS) - 1)(_random)];
        _hand->SetDpi(dpi);
        _hand->Step(2);
        return fmt::format("dpi {}", dpi);
    }
    case 2: {
        // The screen turned: the size swaps and the device says so.
        const DisplayInfo info = host.displays.Info(0);
        _hand->Resize(info.height, info.width);
        _hand->SetHeld(info.height > info.width                    ? ScreenOrientation::Portrait
                       : std::bernoulli_distribution(0.5)(_random) ? ScreenOrientation::LandscapeLeft
                                                                   : ScreenOrientation::LandscapeRight);
        _hand->Step(2);
        return fmt::format("turn to {}x{}", info.height, info.width);
    }
    case 3: {
        // A notch: an unsafe strip on one side.
        const DisplayInfo info = host.displays.Info(0);
        const float inset = float(std::uniform_int_distribution(0, 80)(_random));
        // The strip is taken from the left: at 1280x720 an inset of 40 leaves an area that begins
        // at 40 and is 1240 wide. An inset of 0 gives the whole window back.
        _hand->SetSafeArea({inset, 0, float(info.width) - inset, float(info.height)});
        _hand->Step(2);
        return fmt::format("safe area from {}", inset);
    }
    default:
        // Plugs and unplugs by turns, so there is no third display.
        if (host.displays.Count() > 1) {
            _hand->Unplug();
            _hand->Step(2);
            return "unplug the second display";
        }
        _hand->Plug(1920, 1080);
        _hand->Step(2);
        return "plug a second display";
    }
}

// Looks without sending anything, so it can be called between inputs, and Replay can call it at
// the same places. Logged errors come first, since they tell more about a cause than the state
// they leave behind.
std::optional<std::string> Monkey::Check() {
    // The lock lasts to the end of this statement, so the message is copied into the report before
    // a worker can add another.
    if (const std::lock_guard lock(_errorsMutex); !_errors.empty())
        return "an error was logged: " + _errors.front();
    if (_app.App().QuitRequested())
        return std::string("the app quit");
    // Asked first because Rig throws where there is no solar system, and a movie is no failure.
    if (Testing::LiveSolarSystem()) {
        const CameraManager& rig = _app.Rig();
        const SceneObject& camera = rig.MainCameraTransform();
        // Both the rig's own values and the transform of the camera are looked at. A value that is
        // not a number tends to stay so through later frames, so a check once an event is enough
        // to find it.
        if (!Finite(rig.MainPosition) || !Finite(rig.MainRotation) || !Finite(camera.Position()) ||
            !Finite(camera.Rotation()) || !std::isfinite(rig.Distance) || !std::isfinite(rig.Alpha) ||
            !std::isfinite(rig.Theta))
            return fmt::format("the camera is not finite: position ({}, {}, {}), distance {}, alpha {}, theta {}",
                               rig.MainPosition.x, rig.MainPosition.y, rig.MainPosition.z, rig.Distance, rig.Alpha,
                               rig.Theta);
        if (const double jd = TimeMachineManager::JD(); !std::isfinite(jd))
            return fmt::format("the clock is not finite: {}", jd);
    }
    return std::nullopt;
}

std::optional<std::string> Monkey::BackToScene() {
    // The notes frame the inputs of the way back. Replay passes over "way back", plays the inputs,
    // and judges at "verdict" or "failed".
    _hand->Note("way back");
    if (const std::optional<std::string> failure = WayBack()) {
        // Cut to its first line: a message may have several, and Replay would take the second for
        // an input and refuse the journal.
        _hand->Note("failed " + failure->substr(0, failure->find('\n')));
        return failure;
    }
    _hand->Note("verdict");
    return BackVerdict();
}

// Sends the inputs that should lead to the bare solar system with its controls in view. It returns
// a failure only for what goes wrong on the way; not arriving is left to BackVerdict.
std::optional<std::string> Monkey::WayBack() {
    _hand->SetVisible(true);
    // A movie or a spacecraft scene closes with back, and the solar system is built again behind a fade. A fade that
    // is under way, to another scene or back, and a bundle that is being read, are waited for first: a press then
    // may rightly be lost, and what they lead to is only known at their end. A bundle is read on a worker, whose time
    // is the clock's, not the frames'.
    const auto settled = [this] {
        // Goes through the hand's StepUntil, so that the journal gets the number of frames and a
        // replay need not wait for the same conditions.
        return _hand->StepUntil([] {
            return !CameraFade::Current() && Scene::ActiveName() != Spacecraft::LOADER_SCENE && !InTransition();
        });
    };
    for (int press = 0;; ++press) {
        if (!settled())
            return fmt::format("{} did not settle within a minute", Scene::ActiveName());
        // Asked after settling, so the last press also gets its time to take effect: up to eight
        // presses, with nine waits around them.
        if (Testing::LiveSolarSystem() || press == BACK_PRESSES)
            break;
        _hand->PressBack();
        if (auto failure = Check())
            return failure;
    }
    // No failure from here. The same state makes BackVerdict report it, in a run as in a replay.
    if (!Testing::LiveSolarSystem())
        return std::nullopt;
    // A transition of the scene may end in a panel, as the flight into the info view does, and the controls come
    // back once it has ended: so it is waited for, and what it opened is closed in turn.
    for (int round = 0; round < BACK_ROUNDS; ++round) {
        for (int press = 0; press < BACK_PRESSES && !IsBare(); ++press) {
            _hand->PressBack();
            // Time for what was closed to fade. IsBare is false while anything animates, so
            // without the wait one panel would use up several presses.
            _hand->Wait(0.6);
            if (auto failure = Check())
                return failure;
        }
        // Ends early once nothing is in transition. At the limit the round simply goes on, and the
        // verdict tells if the scene is still not bare.
        for (int frame = 0; frame < TRANSITION_FRAMES && InTransition(); ++frame)
            _hand->Step(1);
        if (IsBare())
            break;
    }
    _recent.push_back("Escape until the bare scene");
    // A tap at the edge means showing or hiding the controls only in the bare scene, so it is not
    // tried in any other.
    if (!IsBare())
        return std::nullopt;
    // A tap on empty space hides the controls, and the next one brings them back. They may be on their way in or out.
    _hand->Wait(CONTROLS_FADE_SECONDS);
    // Tapped only if they are hidden, since a tap would otherwise hide them. The wait before it
    // matters for the same reason: in the middle of a fade the answer could be the wrong one.
    if (!ControlsShown()) {
        _hand->Tap(Edge());
        _hand->Wait(0.6);
        _recent.push_back("tap the edge to bring the controls back");
    }
    return std::nullopt;
}

// Sends no input and only looks, which lets Replay call it after playing the presses itself. The
// order of the questions goes from the scene to its panels to its controls, each of which makes
// sense only if the one before was answered well.
std::optional<std::string> Monkey::BackVerdict() {
    if (!Testing::LiveSolarSystem())
        return fmt::format("back did not lead from {} to the solar system", Scene::ActiveName());
    if (!IsBare())
        return fmt::format("Escape did not lead back to the scene: {}", WhatIsOpen());
    if (!ControlsShown()) {
        // Besides the plain fact, the message gathers what could have swallowed the tap: a control
        // lying at the edge, one that still holds the pointer, touches that never ended, and keys
        // or buttons still held.
        const auto name = [](const Control* control) { return control ? control->Object().Name() : "nothing"; };
        return fmt::format("the bare scene shows no controls, and a tap does not bring them back; a press at the edge "
                           "finds {}, the current control is {}, {} touches are down, held are [{}], the menu "
                           "button is {}, and the scene is at: {}",
                           name(Orvane::Interface::MouseManager::ControlAt(Edge())),
                           name(Orvane::Interface::MouseManager::CurrentControl()), Input::TouchCount(), HeldKeys(),
                           FindControl("MenuButton") ? "active" : "inactive",
                           SCENE_STATE_NAMES[int(Testing::LiveSolarSystem()->Modes().CurrentState())]);
    }
    return std::nullopt;
}

// Adds one for each screen in view after an event, so a menu that stays open for ten events counts
// ten. The numbers tell how long a run spent where, not how often it went there.
void Monkey::CountVisits() {
    _visits[int(Screen::Movie)] += Testing::LiveMovie() != nullptr;
    _visits[int(Screen::SpacecraftScene)] += Testing::LiveSceneMain() != nullptr;
    const SkyloomUI* ui = Testing::LiveInterface();
    if (!ui)
        return;
    const auto count = [&](Screen screen, bool shown) { _visits[int(screen)] += shown; };
    const Orvane::Interface::PanelManager& panels = ui->Panels();
    count(Screen::Menu, panels.IsOpen<Orvane::Interface::Menu::NewMenuView>());
    // Counted besides the menu itself, when a page other than the root one is in front.
    if (const auto* menu = ui->Panels().GetPanel<Orvane::Interface::Menu::NewMenuView>(false))
        count(Screen::MenuPage,
              menu->IsOpened() && menu->CurrentTab() &&
                  menu->CurrentTab()->Object().Name() != Orvane::Interface::Menu::NewMenuView::ROOT_PAGE);
    count(Screen::Search, panels.IsOpen<SearchView>());
    count(Screen::Info, panels.IsOpen<InfoView>());
    count(Screen::Atlas, !Scene::FindComponents<AtlasView>().empty());
    count(Screen::TimeMachine, ui->Clock().Picker().Opened());
    // The bookmarks have no panel of their own to ask: they count when the search is open and the
    // name of at least one of them is found as text. Without any bookmarks the count stays as it
    // is.
    bool bookmark = false;
    if (panels.IsOpen<SearchView>())
        for (const BookmarkItem& item : ui->Bookmarks().Bookmarks())
            bookmark = bookmark || FindText(item.Name);
    count(Screen::Bookmarks, bookmark);
    bool closeUp = false;
    // One body whose close-up is shown is enough, and several in view still add only one.
    if (SolarSystem* scene = Testing::LiveSolarSystem())
        for (const Planet* body : scene->Bodies().AllPlanets())
            closeUp = closeUp || (body->CloseUp() && body->CloseUp()->IsShown());
    count(Screen::CloseUp, closeUp);
}

// Names the journal that leads here again: the one this run wrote, or in a replay the one it was
// given. Its first line is the fault itself, followed by the latest events with the oldest on top.
std::string Monkey::Failure(const std::string& what) const {
    std::string report = fmt::format(
        "{}\nafter event {} of seed {} (replay exactly with SKYLOOM_MONKEY_REPLAY={}); the last events:", what, _index,
        _options.seed, _options.replay.empty() ? _options.journal : _options.replay);
    for (const std::string& event : _recent)
        report += "\n  " + event;
    return report;
}

} // namespace Testing
