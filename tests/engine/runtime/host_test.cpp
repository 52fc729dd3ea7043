#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "host/desktop_system_info.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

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
