#include "interface/launcher.h"
#include "interface/menu/new_menu_view.h"
#include "interface/skyloom_ui.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/monkey.h"
#include "support/basics/test_paths.h"
#include "views/info/info_view.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;

/// The share of a picture's pixels that are not near black.
float LitShare(const Engine::Image& image) {
    int lit = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const Engine::Color32 p = image.At(x, y);
            lit += p.r + p.g + p.b > 60;
        }
    return float(lit) / float((image.width / 2) * (image.height / 2));
}

/// A short run by default; `SKYLOOM_MONKEY_SEED` and `SKYLOOM_MONKEY_EVENTS` choose a longer one, and
/// `SKYLOOM_MONKEY_REPLAY` plays a run's journal again (docs/testing.md).
TEST(Monkey, RandomUseLogsNoErrorKeepsTheCameraAndClockFiniteAndEscapeLeadsBack) {
    AppDriver app(ARecentDay({.dpi = DESKTOP_DPI}), AppDriver::Opening::Orrery);
    Monkey monkey(app, Monkey::FromEnvironment({.seed = 1, .events = 2000}));
    const std::optional<std::string> failure = monkey.Run();
    const MonkeyOptions& options = monkey.Used();
    std::cout << "the monkey's " << options.events << " events of seed " << options.seed << " showed "
              << monkey.VisitReport() << "\n";
    if (failure)
        app.Screenshot(fmt::format("monkey_failure_{}", options.seed));
    ASSERT_FALSE(failure) << *failure;

    // Afterwards the app still draws the scene and opens its menu. The picture is judged at the Earth's day side, since
    // the monkey may rightly leave the camera far from anything bright.
    app.Host().displays.Resize(1280, 720);
    app.Host().displays.SetDpi(DESKTOP_DPI);
    app.Host().rotation.held.reset();
    app.Wait(1);
    ASSERT_FALSE(monkey.BackToScene());
    const Planet& earth = app.Visit("Earth");
    app.LookFromDaySide(app.Rig().GetDistanceToObjectByScreenSize(0.5f, earth.Radius()));
    app.Rest();
    EXPECT_GT(LitShare(app.Screenshot(fmt::format("monkey_end_{}", options.seed))), 0.01f);
    app.TapControl("MenuButton");
    app.Wait(0.6);
    EXPECT_TRUE(Testing::LiveInterface()->Panels().IsOpen<Interface::Menu::NewMenuView>());
}

/// A run's journal, played in another app, sends the same inputs in the same frames and leaves the app where the run
/// left it: the replay writes the same journal, line for line.
TEST(Monkey, AJournalReplaysItsRunExactly) {
    const TemporaryFolder folder;
    const auto play = [&](MonkeyOptions options) {
        AppDriver app(ARecentDay({.dpi = DESKTOP_DPI}), AppDriver::Opening::Orrery);
        Monkey monkey(app, options);
        const std::optional<std::string> failure = monkey.Run();
        EXPECT_FALSE(failure) << *failure;
        std::ifstream in(options.journal);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string run = play({.seed = 5, .events = 320, .journal = (folder / "run.journal").string()});
    const std::string replay =
        play({.journal = (folder / "replay.journal").string(), .replay = (folder / "run.journal").string()});
    EXPECT_GT(std::count(run.begin(), run.end(), '\n'), 320) << run;
    EXPECT_NE(run.find("\nway back\n"), std::string::npos);
    EXPECT_NE(run.find("\nend scene "), std::string::npos);
    EXPECT_EQ(replay, run);
}

/// A satellite that is not in orbit on the date shown is picked in the search: the camera frames its planet and then
/// flies into the info view with its page. The way back waits for that second flight, as a user would, instead of
/// taking the moment between the two for the bare scene.
TEST(Monkey, TheWayBackWaitsForTheInfoViewThatAFlightPromised) {
    AppDriver app(ARecentDay({.dpi = DESKTOP_DPI}));
    Monkey monkey(app, {});
    ASSERT_FALSE(app.Body("15354").IsInService(TimeMachineManager::JD())) << "ERBS came down in 2023";
    Launcher::OnSearchViewItemSelected(app.Interface(), SearchViewCategory::Satellites, "15354");
    app.Step();
    const std::optional<std::string> failure = monkey.BackToScene();
    EXPECT_FALSE(failure) << *failure;
    EXPECT_TRUE(app.Scene().IsPlanetMode());
    EXPECT_FALSE(Testing::LiveInterface()->Panels().IsOpen<InfoView>());
}

} // namespace
} // namespace Orvane::Skyloom
