/*
 * Walks the menu as a user would, by row text and the back key, and checks pages, settings,
 * sharing, outgoing links and faulty menu data. OpenMenu comes first, then Choose goes one level
 * down and GoBack one level up, each waiting for the slide so that the next input meets a page at
 * rest. The MenuPages tests repeat on several window shapes; the others use one window. Results
 * are read from visible texts, the live interface and the scripted host's records.
 */
#include "core/state/states.h"
#include "engine/base/files.h"
#include "engine/host/screen.h"
#include "engine/resources/image.h"
#include "interface/menu/new_menu_list.h"
#include "interface/menu/new_menu_view.h"
#include "interface/skyloom_ui.h"
#include "platform/sharing/sharing.h"
#include "support/app/app_driver.h"
#include "support/basics/logged_errors.h"
#include "support/basics/test_paths.h"
#include "ui/controls/switcher.h"

#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using Interface::Menu::NewMenuView;

// Seconds allowed for a page or panel to slide; the helpers below wait this long after each input.
constexpr double SLIDE = 0.4;

void OpenMenu(AppDriver& app) {
    app.TapControl("MenuButton");
    app.Wait(SLIDE);
}

// Needs the menu to be open. The list is looked up in the current tab on each call, because every
// page has its own, and the row is scrolled into view before the tap since it may lie outside a
// small window.
void Choose(AppDriver& app, std::string_view row) {
    const NewMenuView& menu = *Testing::LiveInterface()->Panels().GetPanel<NewMenuView>(false);
    app.ScrollToText(*menu.CurrentTab()->Object().GetComponentInChildren<Interface::ListControl>(), row);
    app.TapText(row);
    app.Wait(SLIDE);
}

void GoBack(AppDriver& app) {
    app.PressBack();
    app.Wait(SLIDE);
}

struct Display {
    // Ends up in screenshot names and in the test's own name, where GoogleTest accepts only
    // letters, digits and underscores.
    const char* name;
    DriverOptions options;
};

class MenuPages : public testing::TestWithParam<Display> {};

TEST_P(MenuPages, AllOpenWithTranslatedTextsAndEscapeLeadsBack) {
    AppDriver app(GetParam().options);
    const auto look = [&](const std::string& page) {
        app.Screenshot(std::string("menu_") + GetParam().name + "_" + page);
        // Also guards the next check, which would pass on a page with no texts at all.
        EXPECT_GE(VisibleTexts().size(), 2) << page;
        // Finds keys left untranslated: in a text such as MENU_TITLE the part U_T matches. A
        // doubled percent sign is refused too.
        EXPECT_THAT(VisibleTexts(), testing::Each(testing::Not(testing::ContainsRegex("[A-Z]_[A-Z0-9]|%%")))) << page;
    };
    OpenMenu(app);
    look("root");
    for (const auto& [row, page] : {std::pair("Display", "display"), std::pair("Questions and answers", "faq"),
                                    std::pair("Glossary", "glossary"), std::pair("Credits", "credits")}) {
        Choose(app, row);
        look(page);
        GoBack(app);
    }
    Choose(app, "How to use");
    for (const auto& [row, page] : {std::pair("With a mouse", "mouse"), std::pair("With a touch screen", "touch")}) {
        Choose(app, row);
        look(page);
        GoBack(app);
    }
    // The loop's last step back ends on the "How to use" page, one level below the root, so one
    // more is needed before "Menu" shows.
    GoBack(app);
    EXPECT_TRUE(app.Shows("Menu"));
    GoBack(app);
    EXPECT_FALSE(Testing::LiveInterface()->Panels().IsAnyOpened());
}

TEST_P(MenuPages, ATapHidesTheInterfaceEscapeClosesInTurnAndShareLeavesAPicture) {
    AppDriver app(GetParam().options);
    const std::string screen = GetParam().name;
    // Given as shares of the window so that it suits every display: 384, 576 on the sideways phone
    // and 216, 1024 on the upright one.
    const Engine::Vector2 emptySpace = Engine::Vector2::Scale(Engine::Screen::Size(), {0.3f, 0.8f});
    app.Tap(emptySpace);
    app.Wait(SLIDE + 0.2);
    EXPECT_FALSE(FindControl("MenuButton"));
    EXPECT_FALSE(FindControl("TimePicker"));
    app.Screenshot("interface_hidden_" + screen);
    app.Tap(emptySpace);
    app.Wait(SLIDE + 0.2);
    EXPECT_TRUE(FindControl("MenuButton"));

    OpenMenu(app);
    Choose(app, "Credits");
    Testing::LiveInterface()->Alerts().ShowAlertOk("test", "Notice", "Something happened.");
    app.Wait(SLIDE);
    app.Screenshot("menu_alert_" + screen);
    // Three layers are open now, the alert, the Credits page and the menu's root, and each step
    // back must remove just the top one.
    GoBack(app);
    EXPECT_FALSE(app.Shows("Notice"));
    EXPECT_TRUE(app.Shows("Credits"));
    GoBack(app);
    EXPECT_TRUE(app.Shows("Menu"));
    GoBack(app);
    EXPECT_FALSE(Testing::LiveInterface()->Panels().IsAnyOpened());
    app.Wait(0.6);

    app.LookFromDaySide();
    OpenMenu(app);
    EXPECT_TRUE(app.Shows("Menu")) << "the panel opens again on its root page";
    Choose(app, "Share this view");
    // The shared picture needs drawn frames, so drawing is switched on before waiting for the
    // share sheet to receive it.
    app.RenderEveryFrame(true);
    ASSERT_TRUE(app.StepUntil([&] { return !app.Host().shareSheet.shared.empty(); }));
    const auto bytes = Engine::Files::ReadBytes(Sharing::DefaultScreenshotPath());
    ASSERT_TRUE(bytes);
    const Engine::Image picture = Engine::Image::Decode(*bytes).value();
    EXPECT_EQ(picture.width, Engine::Screen::Width());
    EXPECT_EQ(picture.height, Engine::Screen::Height());
    EXPECT_GT(Brightness(picture, app.ScreenCentre(), 20), 0.1f) << "the Earth is in the picture";
    // Without the overwrite option the copy would fail when an earlier run has left its picture
    // there.
    std::filesystem::copy_file(Sharing::DefaultScreenshotPath(), ScreenshotPath("menu_shared_" + screen),
                               std::filesystem::copy_options::overwrite_existing);
}

// Empty options keep the driver's defaults. The last argument names each case after its display,
// which makes a single one easy to select.
INSTANTIATE_TEST_SUITE_P(Displays, MenuPages,
                         testing::Values(Display{"desktop", {}}, Display{"large", {.width = 1920, .height = 1080}},
                                         Display{"phone", {.width = 720, .height = 1280, .dpi = 320}},
                                         Display{"phone_sideways", {.width = 1280, .height = 720, .dpi = 320}}),
                         [](const auto& display) { return display.param.name; });

TEST(Menu, SettingsSurviveARestart) {
    AppDriver app({}, AppDriver::Opening::Orrery);
    // The tap below only flips the switch, so "off" after the restart proves something only if
    // sounds were on at the start.
    ASSERT_TRUE(States::IsSounds());
    OpenMenu(app);
    app.Tap(*app.Get("MenuView").Object().GetComponentInChildren<Interface::Switcher>());
    app.TapText("True scale");
    app.Settle();

    app.Restart();
    EXPECT_FALSE(States::IsSounds());
    EXPECT_FALSE(States::IsOrreryMode());
    OpenMenu(app);
    // The menu and its switch are looked up again, because the restart replaced the interface they
    // belonged to.
    EXPECT_FALSE(app.Get("MenuView").Object().GetComponentInChildren<Interface::Switcher>()->GetOn());
    app.Screenshot("menu_after_restart");
}

TEST(Menu, EscapeClosesTheAlertThenThePageThenThePanel) {
    AppDriver app;
    OpenMenu(app);
    Choose(app, "Credits");
    Testing::LiveInterface()->Alerts().ShowAlertOk("test", "Notice", "Something happened.");
    app.Wait(SLIDE);

    GoBack(app);
    EXPECT_FALSE(app.Shows("Notice"));
    // "Menu" is the root page's title, so its absence here means Credits is still open; at the end
    // of the test the same check means that the whole panel has closed.
    EXPECT_FALSE(app.Shows("Menu"));
    GoBack(app);
    EXPECT_TRUE(app.Shows("Menu"));
    GoBack(app);
    EXPECT_FALSE(app.Shows("Menu"));
}

TEST(Menu, AQuestionScrollsToItsAnswer) {
    AppDriver app;
    OpenMenu(app);
    Choose(app, "Questions and answers");
    auto& list = *app.Get("MenuView").Object().GetComponentInChildren<Interface::ListControl>();
    app.Tap(*list.GetItem(0, 2));
    app.Wait(3);
    // The list holds the questions in its first half and the answers in the same order in its
    // second. With 10 items, the question at index 2 has its answer at 10 / 2 + 2 = 7, which must
    // have scrolled to the top.
    EXPECT_EQ(list.FirstVisibleItem().index, list.ItemCount(0) / 2 + 2);
    app.Screenshot("menu_answer");
}

TEST(Menu, FeedbackAndRatingNeedTheirAddresses) {
    const DriverOptions tall{.width = 1280, .height = 900};
    {
        // The enclosing block ends this app before the second one is built with the addresses set.
        AppDriver app(tall);
        OpenMenu(app);
        EXPECT_FALSE(app.Shows("Send feedback"));
        EXPECT_FALSE(app.Shows("Rate"));
    }
    DriverOptions options = tall;
    options.prepare = [](ScriptedHost& host) {
        host.services.settings.Set("supportEmail", "help@example.org");
        host.services.settings.Set("storeHost", "store.example.org");
    };
    AppDriver app(options);
    OpenMenu(app);
    Choose(app, "Send feedback");
    EXPECT_EQ(app.Host().activity.emails.size(), 1);
    Choose(app, "Rate");
    app.Screenshot("menu_rating");
    // Matches a list of exactly one address, so sending feedback must not have opened any.
    EXPECT_THAT(app.Host().activity.openedUrls, testing::ElementsAre(testing::StartsWith("market://")));
}

TEST(Menu, ShareLeavesAPicture) {
    AppDriver app;
    OpenMenu(app);
    Choose(app, "Share this view");
    app.RenderEveryFrame(true);
    ASSERT_TRUE(app.StepUntil([&] { return !app.Host().shareSheet.shared.empty(); }));
}

TEST(Menu, AFaultyFileIsLoggedAndTheSceneStaysUsable) {
    namespace fs = std::filesystem;
    for (const auto& [fault, text, complaint] :
         {std::tuple{"malformed", R"({"MENU": [)", "menu.json is missing or malformed"},
          {"unknown_row", R"({"MENU": [{"name": "", "items": [{"type": "knob"}]}]})",
           "Unknown item type 'knob' in menu descriprion"}}) {
        SCOPED_TRACE(fault);
        // Both errors are announced before the app is built, so they are expected whether the file
        // is read at the start or when the menu opens.
        ExpectError(complaint);
        ExpectError("Cannot open the menu page MENU");
        AppDriver app({.prepare = [&](ScriptedHost& host) {
            const fs::path data = host.services.folders.packaged = BuildDir() / "faulty-menu";
            // Clears the copy left by the previous fault or run, since copying onto existing files
            // would fail.
            fs::remove_all(data);
            fs::copy(DataDir(), data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
            // The copy is made of hard links, so menu.json must be replaced, not rewritten in
            // place, or the packaged file would change with it. A returned error stops the
            // preparation.
            ASSERT_FALSE(Engine::Files::WriteAtomically(data / "streaming/menu.json", text));
        }});
        OpenMenu(app);
        app.Screenshot(std::string("menu_faulty_") + fault);
        GoBack(app);
        EXPECT_FALSE(Testing::LiveInterface()->Panels().IsAnyOpened());

        app.TapControl("TimePicker/clock");
        app.Wait(0.6);
        const double before = Testing::LiveInterface()->Clock().JD();
        const Interface::Control& strip = Testing::LiveInterface()->Clock().Spinner();
        // An upward drag of 30 pixels on the strip must move the date forward, which shows that
        // the clock still takes input after the menu failed to load its page.
        app.Drag(app.CenterOf(strip), app.CenterOf(strip) + Engine::Vector2{0, 30});
        EXPECT_GT(Testing::LiveInterface()->Clock().JD(), before) << "the clock still runs";
        EXPECT_TRUE(app.Visit("Mars").Selected());
    }
}

} // namespace
} // namespace Orvane::Skyloom
