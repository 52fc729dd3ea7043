#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "host/desktop_displays.h"
#include "host/desktop_input.h"
#include "host/desktop_system_info.h"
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
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

TEST(Input, ClickWithinOneFrameIsSeenPressedThenReleased) {
    Testing::EngineDriver driver({.graphics = false});
    driver.Host().input.Send(MouseEvent{PointerAction::Down, {10, 20}});
    driver.Host().input.Send(KeyEvent{Key::Escape, true});
    driver.Host().input.Send(KeyEvent{Key::Escape, false});
    driver.Send(MouseEvent{PointerAction::Up, {10, 20}});
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left) && Input::WasPressed(MouseButton::Left));
    EXPECT_TRUE(Input::WasPressed(Key::Escape) && Input::WasReleased(Key::Escape));
    EXPECT_EQ(Input::Touches()[0].position, (Vector2{10, 20}));

    driver.Step();
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, FingersHoldTheMouseButtonUntilTheLastLifts) {
    Testing::EngineDriver driver({.graphics = false});
    driver.Send(FingerEvent{PointerAction::Down, {1, 1}, 7});
    driver.Send(FingerEvent{PointerAction::Down, {50, 50}, 8});
    driver.Send(FingerEvent{PointerAction::Up, {4, 1}, 7});
    EXPECT_EQ(Input::Touches()[0].deltaPosition, (Vector2{3, 0}));
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), (Vector2{50, 50}));
    driver.Send(FingerEvent{PointerAction::Up, {50, 50}, 8});
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
}

TEST(Window, MinimizingPausesTheAppAndAHiddenWindowIsNotVisible) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Desktop::DesktopDisplays displays{Settings{}};
    Desktop::DesktopInput input{displays};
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
    SDL_HideWindow(displays.MainWindow());
    EXPECT_FALSE(displays.IsVisible());
}

TEST(Preferences, SurviveARestartWithTheirTypes) {
    Testing::EngineDriver driver({.graphics = false});
    Preferences::Main().SetInt("../count", 3);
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
    ASSERT_FALSE(Files::WriteAtomically(folder / "p.json", "{\"half"));
    Preferences store(folder / "p.json");
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Files::ReadText(folder / "p.json.damaged"), "{\"half");
}

TEST(Preferences, DamagedFilesAreReadWithTheirTypesOrSetAside) {
    const Testing::TemporaryFolder folder;
    const auto file = folder / "p.json";
    {
        Preferences store(file);
        store.SetInt("launches", 12);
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
            EXPECT_FALSE(store.HasKey("launches"));
            std::filesystem::remove(folder / "p.json.damaged");
        }
        EXPECT_TRUE(std::isfinite(store.GetFloat("rate")));
        store.GetInt("launches");
        store.GetString("view");
        if (round % 16 == 0) {
            store.SetInt("launches", round);
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(Preferences(file).GetInt("launches"), round);
        }
    }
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
        refused += !settings.Has("dpi") && !settings.Has("window.width");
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
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning)
            warnings.emplace_back(line);
    });
    Preferences store(folder / "p.json");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_NE(warnings[0].find(R"("a", "b", "c")"), std::string::npos) << warnings[0];
    EXPECT_EQ(store.GetInt("d"), 2);
    EXPECT_EQ(store.GetString("e"), "x");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Files::ReadText(folder / "p.json"), "{\n  \"d\": 2,\n  \"e\": \"x\"\n}");
}

TEST(Settings, MalformedFileIsNamedWithItsPlaceAndIgnored) {
    const Testing::TemporaryFolder folder;
    ASSERT_FALSE(Files::WriteAtomically(folder / "good.json", R"({"window": {"width": 800}, "dpi": "high"})"));
    const Settings settings = Settings::Load(folder / "good.json");
    EXPECT_EQ(settings.Number("window.width"), 800);
    EXPECT_FALSE(settings.Number("dpi"));

    ASSERT_FALSE(Files::WriteAtomically(folder / "bad.json", "{\"dpi\": 200,\n  oops}"));
    Testing::ExpectError("bad.json");
    Testing::ExpectError("line 2, column 3");
    EXPECT_FALSE(Settings::Load(folder / "bad.json").Has("dpi"));
}

TEST(DesktopSystemInfo, ThePosixLocaleNamesALanguageOrEnglish) {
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
