/*
 * Checks what lies between the engine and the machine it runs on: input and window events, stored
 * preferences, the settings file and the system language. The input tests send events and read the
 * state frame by frame. The file tests write good, odd or mutated content into a temporary folder,
 * load it, and look at the values, the files left behind and the lines logged. The rule they share
 * is that bad content costs at most its own values: a reader falls back to defaults and never
 * hands out a number that did not fit.
 */
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "host/desktop_displays.h"
#include "host/desktop_input.h"
#include "host/desktop_system_info.h"
#include "host/known_settings.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/engine/engine_driver.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Quicker than an atomic write, which waits for the disk.
void Put(const std::filesystem::path& file, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content can be read back as
    // soon as this returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

TEST(Input, ClickWithinOneFrameIsSeenPressedThenReleased) {
    Testing::EngineDriver driver({.graphics = false});
    // These three events only wait in the queue. driver.Send adds the fourth and runs the frame,
    // so all of them arrive together.
    driver.Host().input.Send(MouseEvent{PointerAction::Down, {10, 20}});
    driver.Host().input.Send(KeyEvent{Key::Escape, true});
    driver.Host().input.Send(KeyEvent{Key::Escape, false});
    driver.Send(MouseEvent{PointerAction::Up, {10, 20}});
    // The mouse button is still held in the frame of its press, and its release is told one frame
    // later. A key reports both in the same frame.
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left) && Input::WasPressed(MouseButton::Left));
    EXPECT_TRUE(Input::WasPressed(Key::Escape) && Input::WasReleased(Key::Escape));
    EXPECT_EQ(Input::Touches()[0].position, (Vector2{10, 20}));

    driver.Step();
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    // The mouse also counts as a touch, which stays for one frame as ended and is gone in the
    // next.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, FingersHoldTheMouseButtonUntilTheLastLifts) {
    Testing::EngineDriver driver({.graphics = false});
    driver.Send(FingerEvent{PointerAction::Down, {1, 1}, 7});
    driver.Send(FingerEvent{PointerAction::Down, {50, 50}, 8});
    // Finger 7 lifts 3 to the right of where it went down, and in this frame it is still listed
    // first. The mouse has moved on to finger 8, which keeps the button held.
    driver.Send(FingerEvent{PointerAction::Up, {4, 1}, 7});
    EXPECT_EQ(Input::Touches()[0].deltaPosition, (Vector2{3, 0}));
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), (Vector2{50, 50}));
    driver.Send(FingerEvent{PointerAction::Up, {50, 50}, 8});
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
}

TEST(Window, MinimizingPausesTheAppAndAHiddenWindowIsNotVisible) {
    // SDL reads this when its video starts, so it has to be set before the displays are made. The
    // offscreen driver needs no screen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Desktop::DesktopDisplays displays{Settings{}};
    Desktop::DesktopInput input{displays};
    // Puts a window event for the main window into SDL's queue, polls, and returns just the app
    // changes that came of it. Other events from the same poll are left out.
    const auto receive = [&](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.windowID = SDL_GetWindowID(displays.MainWindow());
        SDL_PushEvent(&event);
        std::vector<HostEvent> events;
        input.Poll(events);
        std::vector<AppEvent> changes;
        for (const HostEvent& each : events)
            if (const auto* change = std::get_if<AppEvent>(&each))
                changes.push_back(*change);
        return changes;
    };
    EXPECT_EQ(receive(SDL_WINDOWEVENT_MINIMIZED), std::vector{AppEvent::Paused});
    EXPECT_EQ(receive(SDL_WINDOWEVENT_RESTORED), std::vector{AppEvent::Resumed});
    EXPECT_TRUE(displays.IsVisible());
    // Hides the window for real, whereas the two events above were only announced to the queue.
    SDL_HideWindow(displays.MainWindow());
    EXPECT_FALSE(displays.IsVisible());
}

TEST(Preferences, SurviveARestartWithTheirTypes) {
    Testing::EngineDriver driver({.graphics = false});
    // A name that looks like a path must remain a plain name.
    Preferences::Main().SetInt("../count", 3);
    // A float without a fraction looks like an int once written as text. After the restart it must
    // still be a float, so GetInt gives its default. The number is below 2^24, which a float holds
    // exactly, so it can be compared for equality.
    Preferences::Main().SetFloat("whole", 2460000);
    Preferences::Main().SetString("view", "a\nb");
    driver.Restart();
    EXPECT_EQ(Preferences::Main().GetInt("../count"), 3);
    EXPECT_EQ(Preferences::Main().GetFloat("whole"), 2460000);
    EXPECT_EQ(Preferences::Main().GetInt("whole", -1), -1);
    EXPECT_EQ(Preferences::Main().GetString("view"), "a\nb");
}

TEST(Preferences, DamagedFileIsSetAside) {
    const Testing::TemporaryFolder folder;
    // WriteAtomically gives something that is true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(Files::WriteAtomically(folder / "p.json", "{\"half"));
    Preferences store(folder / "p.json");
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    // The unreadable text is kept under another name, so saving the new store does not overwrite
    // it.
    EXPECT_EQ(Files::ReadText(folder / "p.json.damaged"), "{\"half");
}

TEST(Preferences, DamagedFilesAreReadWithTheirTypesOrSetAside) {
    const Testing::TemporaryFolder folder;
    const auto file = folder / "p.json";
    {
        Preferences store(file);
        store.SetInt("launches", 12);
        // The lowest int must be accepted, because the text below goes just one beyond it.
        store.SetInt("lowest", std::numeric_limits<int>::min());
        store.SetFloat("rate", -1.5e-3f);
        store.SetString("view", "Saturn\nTrue\n2.4515450000E+006\n(0, 1, 0)\n");
        store.SetString("bookmarks", R"([{"name": "Io", "jd": 2451545}])");
        ASSERT_TRUE(store.Save());
    }
    const std::string valid = Files::ReadText(file).value();
    // Numbers that do not fit their type are not read as another number.
    ASSERT_FALSE(Files::WriteAtomically(file, R"({"launches": 2147483648, "lowest": -2147483649, "rate": 1e39})"));
    const Preferences outOfRange(file);
    EXPECT_EQ(outOfRange.GetInt("launches", 7), 7);
    EXPECT_EQ(outOfRange.GetInt("lowest", 7), 7);
    EXPECT_EQ(outOfRange.GetFloat("rate", 7), 7);

    Testing::Mutator mutate(51);
    int setAside = 0;
    const int rounds = Testing::MutationRounds(1000);
    for (int round = 0; round < rounds; ++round) {
        Put(file, mutate(valid));
        Preferences store(file);
        if (std::filesystem::exists(folder / "p.json.damaged")) {
            ++setAside;
            // Setting a file aside is all or nothing: no value from it may remain in the store.
            EXPECT_FALSE(store.HasKey("launches"));
            // Left in place, the file would make the following rounds count as set aside too.
            std::filesystem::remove(folder / "p.json.damaged");
        }
        EXPECT_TRUE(std::isfinite(store.GetFloat("rate")));
        // A mutation may have changed or removed these values, so the results are not compared;
        // reading them just has to come through.
        store.GetInt("launches");
        store.GetString("view");
        if (round % 16 == 0) {
            // Whatever was loaded, the store must still be able to save and be read again. Every
            // sixteenth round is enough, as a save waits for the disk.
            store.SetInt("launches", round);
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(Preferences(file).GetInt("launches"), round);
        }
    }
    // Shows that the mutations do break files often enough for the branch above to be exercised.
    EXPECT_GT(setAside, rounds / 4);
}

TEST(Settings, DamagedFilesGiveTheirValuesOrTheDefaults) {
    Testing::AllowErrors("settings.json");
    const Testing::TemporaryFolder folder;
    const std::string valid = R"({"window": {"width": 1600, "height": 900, "fullscreen": false}, "dpi": 144,
        "quality": "high", "servers": {"config": "http://127.0.0.1:8080/orvane-config", "gallery": "http://[::1]/g"},
        "keys": {"analytics": "0123456789abcdef"}})";
    Testing::Mutator mutate(52);
    int refused = 0;
    const int rounds = Testing::MutationRounds(500);
    for (int round = 0; round < rounds; ++round) {
        Put(folder / "settings.json", mutate(valid));
        const Settings settings = Settings::Load(folder / "settings.json");
        // One damaged name loses one value; with both gone, the file as a whole was most likely
        // refused.
        refused += !settings.Has("dpi") && !settings.Has("window.width");
        // Mutated values can have any type, so these calls only need to return.
        settings.Number("window.width");
        settings.Flag("window.fullscreen");
        settings.Text("servers.config");
    }
    EXPECT_GT(refused, rounds / 4);
}

TEST(Preferences, ValuesOfNoKnownTypeAreDroppedAndTheRestKept) {
    const Testing::TemporaryFolder folder;
    ASSERT_FALSE(Files::WriteAtomically(folder / "p.json", R"({"a": [1], "b": null, "c": 1e300, "d": 2, "e": "x"})"));
    std::vector<std::string> warnings;
    // Has to exist before the store is made, since the warning is given while the file loads.
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning)
            warnings.emplace_back(line);
    });
    Preferences store(folder / "p.json");
    ASSERT_EQ(warnings.size(), 1);
    // All three names share one warning. 1e300 is a number, but too large for a float, so it goes
    // the same way as the array and the null.
    EXPECT_NE(warnings[0].find(R"("a", "b", "c")"), std::string::npos) << warnings[0];
    EXPECT_EQ(store.GetInt("d"), 2);
    EXPECT_EQ(store.GetString("e"), "x");
    EXPECT_TRUE(store.Save());
    // Dropped values are not written back; the file then holds the two that were kept.
    EXPECT_EQ(Files::ReadText(folder / "p.json"), "{\n  \"d\": 2,\n  \"e\": \"x\"\n}");
}

/// The warnings that loading `content` as the settings file gives.
std::vector<std::string> SettingsWarnings(const std::filesystem::path& file, const std::string& content,
                                          Settings* loaded = nullptr) {
    // Errors are collected as well, as everything above Info counts. The listener is in place
    // before loading and goes when the function returns, so later lines do not reach the list.
    // `loaded` may be null when the caller wants just the warnings.
    Put(file, content);
    std::vector<std::string> warnings;
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level != Log::Level::Info)
            warnings.emplace_back(line);
    });
    Settings settings = Desktop::LoadSettings(file);
    if (loaded)
        *loaded = std::move(settings);
    return warnings;
}

TEST(Settings, MalformedFileIsNamedWithItsPlaceInOurWordsAndIgnored) {
    const Testing::TemporaryFolder folder;
    const auto file = folder / "settings.json";
    // Lines and columns count from 1, and the column is where reading fails. In the second case 12
    // characters are read, so the missing rest is at column 13. In the last, "trailing" begins at
    // column 34, but "tr" could still become "true", so the failure is at the "a" in column 36.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"dpi\": 200,\n  oops}", "line 2, column 3: this is not valid JSON; using the defaults"},
        {"{\"dpi\": 200,", "line 1, column 13: this is not valid JSON; using the defaults"},
        {"[1, 2]", "line 1, column 1: the settings must be one JSON object { ... }; using the defaults"},
        {"{\"keys\": {\"flurryID\": \"SECRET\"}} trailing",
         "line 1, column 36: this is not valid JSON; using the defaults"},
    };
    for (const auto& [content, expected] : cases) {
        Settings settings;
        const auto warnings = SettingsWarnings(file, content, &settings);
        ASSERT_EQ(warnings.size(), 1) << content;
        EXPECT_EQ(warnings[0], file.string() + ": " + expected) << content;
        // The file may hold keys, so a message gives the place and does not quote the content.
        EXPECT_EQ(warnings[0].find("SECRET"), std::string::npos);
        // The first two files have "dpi" ahead of the mistake, and it is still not kept.
        EXPECT_FALSE(settings.Has("dpi"));
    }
}

TEST(Settings, EachUnknownWrongOrOutOfRangeValueGetsOneWarningAndTheValueUsed) {
    const Testing::TemporaryFolder folder;
    const auto file = folder / "settings.json";
    // `used` is the value expected after loading. Empty means that the warning alone is checked.
    struct Case {
        const char* content;
        const char* warning;
        const char* name;
        std::optional<double> used;
    };
    // A number out of range is moved to the nearer limit, so 100 becomes 320 and 1e6 becomes 8192,
    // while a wrong type is ignored. An unknown name gets a suggestion when a known one is close:
    // "qualty" does, "colour" does not.
    const Case cases[] = {
        {R"({"window": {"width": 100}})", R"("window.width" is 100, outside 320 to 8192: 320 is used)", "window.width",
         320},
        {R"({"window": {"height": 1e6}})", R"("window.height" is 1000000, outside 320 to 8192: 8192 is used)",
         "window.height", 8192},
        {R"({"dpi": -5})", R"("dpi" is -5, outside 72 to 800: 72 is used)", "dpi", 72},
        {R"({"quality": 250})", R"("quality" is 250, outside 0 to 100: 100 is used)", "quality", 100},
        {R"({"quality": "high"})", R"("quality" is ignored: it must be a number; the default is used)", "quality",
         std::nullopt},
        {R"({"qualty": 50})", R"("qualty" is unknown and ignored: did you mean "quality"?)", "quality", std::nullopt},
        {R"({"windwo": {"width": 800}})", R"("windwo.width" is unknown and ignored: did you mean "window.width"?)",
         "window.width", std::nullopt},
        {R"({"colour": "blue"})", R"("colour" is unknown and ignored)", "colour", std::nullopt},
    };
    for (const Case& test : cases) {
        Settings settings;
        const auto warnings = SettingsWarnings(file, test.content, &settings);
        ASSERT_EQ(warnings.size(), 1) << test.content;
        EXPECT_EQ(warnings[0], std::string("The setting ") + test.warning) << test.content;
        if (test.used) {
            EXPECT_EQ(settings.Number(test.name), test.used) << test.content;
        }
    }

    // Values in range, of the right type, and names under "keys." pass in silence; a wrong type is told only once.
    Settings settings;
    EXPECT_TRUE(SettingsWarnings(file, R"({"window": {"width": 1600, "fullscreen": true}, "dpi": 144, "quality": 3,
        "servers": {"config": "http://127.0.0.1/c"}, "keys": {"flurryID": "x"}, "location": {"latitude": 45}})",
                                 &settings)
                    .empty());
    EXPECT_EQ(settings.Number("window.width"), 1600);
    EXPECT_EQ(SettingsWarnings(file, R"({"crashReports": "no"})", &settings).size(), 1);
    // Made after loading, which gives the one allowed warning. From here any line at any level
    // fails the test, so Flag must fall back to its default in silence.
    const Log::Listener silent([](Log::Level, std::string_view line) { ADD_FAILURE() << line; });
    EXPECT_TRUE(settings.Flag("crashReports", true));
}

TEST(DesktopSystemInfo, ThePosixLocaleNamesALanguageOrEnglish) {
    // The encoding after "." and the variant after "@" are cut off. "C", "POSIX" and an empty name
    // stand for no language, and a name with a slash is not accepted; all of these become "en_US".
    const std::pair<const char*, const char*> cases[] = {{"de_AT.UTF-8", "de_AT"},
                                                         {"fr_CA@euro", "fr_CA"},
                                                         {"pt_BR.ISO-8859-1@x", "pt_BR"},
                                                         {"C", "en_US"},
                                                         {"C.UTF-8", "en_US"},
                                                         {"POSIX", "en_US"},
                                                         {"", "en_US"},
                                                         {"../x", "en_US"},
                                                         {"de/AT", "en_US"}};
    for (const auto& [posix, expected] : cases)
        EXPECT_EQ(Desktop::LocaleFromPosixName(posix), expected) << posix;
}

} // namespace
