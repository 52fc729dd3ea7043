/*
 * Drives the menu from its JSON description to what is on screen and back to the controller. The
 * fixture opens a described page on a test stage, taps or drags its rows, and reads the result
 * from FakeController, which stands in for the app. Other tests cover the stack of pages, damaged
 * or missing files, the FAQ's fallback and web rows. Errors that a test provokes are announced
 * beforehand with ExpectError or AllowErrors.
 */
#include "engine/base/files.h"
#include "engine/scene/scene.h"
#include "interface/menu/items/action_items.h"
#include "interface/menu/items/text_items.h"
#include "interface/menu/menu_templates.h"
#include "interface/menu/menu_utils.h"
#include "interface/menu/new_menu_view.h"
#include "interface/menu/text_providers.h"
#include "online/apps/app_ids.h"
#include "support/allocations/allocations.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/runs.h"
#include "support/basics/test_paths.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"
#include "ui/controls/range_slider.h"
#include "ui/controls/slider.h"
#include "ui/controls/switcher.h"
#include "ui/panels/panel_manager.h"
#include "ui/web/local_html.h"
#include "ui/web/web_view.h"

#include <gmock/gmock.h>
#include <set>

namespace Orvane::Interface::Menu {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

// Keeps one flag, one number and one range whatever name is asked for, so two rows of the same
// kind would share a value. Texts are kept by name.
struct FakeController final : IMenuController {
    bool IsItemEnabled(std::string_view name) const override { return !disabled.contains(name); }
    bool IsItemVisible(std::string_view name) const override { return !hidden.contains(name); }
    void PlayClick() override {}
    void PerformAction(std::string_view name, const std::string& parameter) override {
        // An empty parameter leaves a trailing space, which is why the tests expect "OpenLanguage
        // " and the like.
        actions.push_back(std::string(name) + " " + parameter);
    }
    // While approve is unset, this call throws std::bad_function_call; the web test uses that as a
    // failing controller.
    bool PerformResultAction(std::string_view, const std::string& url) override { return approve(url); }
    bool GetBoolean(std::string_view) const override { return flag; }
    void SetBoolean(std::string_view, bool value) override { flag = value; }
    std::string GetString(std::string_view name) const override {
        // Counts the reads so that a test can tell how often a row fetched its text again.
        ++reads;
        // Throws for a name that was not set, so a test must fill in the texts its rows read.
        return texts.at(std::string(name));
    }
    void SetString(std::string_view name, const std::string& value) override { texts[std::string(name)] = value; }
    float GetFloat(std::string_view) const override { return number; }
    void SetFloat(std::string_view, float value) override { number = value; }
    FloatRange GetFloatRange(std::string_view) const override { return range; }
    void SetFloatRange(std::string_view, FloatRange value) override { range = value; }

    // The transparent comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> disabled, hidden;
    std::vector<std::string> actions;
    std::function<bool(const std::string&)> approve;
    bool flag = false;
    std::map<std::string, std::string> texts;
    mutable int reads = 0;
    float number = 0;
    FloatRange range{0, 1};
};

// Opens the real menu view over the fake controller. Templates and the localization tag are set
// before the view is created.
class MenuPanel : public testing::Test {
protected:
    MenuPanel() {
        RegisterMenuTemplates();
        MenuUtils::Configuration().LocalizationTag = "menu";
        auto& panels = stage.Root().Object().AddComponent<PanelManager>();
        panels.RegisterPanel<NewMenuView>("Menu/MenuView");
        view = panels.GetPanel<NewMenuView>(true);
    }

    void Open(const std::string& description) {
        // The controller and the description go in before the view opens; the wait after it lets
        // callers find the page already shown.
        view->Init(controller, JsonMenuDescription(description));
        view->Open();
        stage.Wait(0.6);
    }
    // Wraps the rows in a single unnamed section of the page MENU, the one the view opens first.
    void OpenRows(const std::string& rows) { Open(R"({"MENU": [{"name": "", "items": [)" + rows + "]}]}"); }
    template <class T>
    T& First() {
        // There is no null check: the page must hold a component of this type.
        return *view->Object().GetComponentInChildren<T>();
    }

    // Declared before the stage, so that it outlives the view, which keeps using it until the
    // scene is gone.
    FakeController controller;
    UiStage stage{{.makeRun = Testing::Runs::Interface}};
    NewMenuView* view = nullptr;
};

TEST_F(MenuPanel, ActionRowsTellTheController) {
    controller.texts = {
        {"Language", "English"}, {"LanguageComment", "as the system"}, {"Location", "Oslo"}, {"LocationComment", ""}};
    controller.hidden = {"MUSIC"};
    OpenRows(R"({"type": "item", "text": "CREDITS", "icon": "Info", "action": "Do", "parameter": "it"},
                {"type": "item", "text": "MUSIC"}, {"type": "appItem", "index": "99"},
                {"type": "language"}, {"type": "location"}, {"type": "rateItem", "text": "RATE_APP"},
                {"type": "copyright", "text": "COPYRIGHT"})");
    stage.Screenshot("menu_action_rows");
    EXPECT_FALSE(stage.Shows("Music"));
    EXPECT_TRUE(stage.Shows("as the system"));
    // Screen y grows upwards, so a small value means near the bottom.
    EXPECT_LT(FindText("© Orvane")->ScreenRect().y, 40) << "the notice sits at the foot of the page";

    for (const char* text : {"Credits", "English", "Oslo", "Rate"})
        stage.TapText(text);
    // Without a chosen star, the first tap on Rate sent 5. Stars are numbered from 0, so star1 is
    // the second and the next tap sends 2.
    stage.TapControl("Stars/star1");
    stage.TapText("Rate");
    EXPECT_THAT(controller.actions,
                ElementsAre("Do it", "OpenLanguage ", "OpenLocation ", "RateWithValue 5", "RateWithValue 2"));
}

TEST_F(MenuPanel, AnAppRowOffersAnotherAppOnlyByTheTextOfItsPlace) {
    std::filesystem::create_directories(Service::Apps::AppIds::ConfigPath().parent_path());
    // WriteAtomically returns an error, so false means that the file was written.
    EXPECT_FALSE(Engine::Files::WriteAtomically(Service::Apps::AppIds::ConfigPath(), R"({"apps": [
        {"name": "Winds", "title": "Winds of Earth", "platform": "android", "bundle_id": "w", "scheme": "winds",
         "market_id": "com.orvane.winds", "icon_name": "Globe"}]})"));
    // Places count from 1 and must be given as text. Of these five only "1" makes a row: a number,
    // a place past the single app, 0 and a non-number are left out.
    OpenRows(R"({"type": "appItem", "index": "1"}, {"type": "appItem", "index": 1}, {"type": "appItem", "index": "2"},
                {"type": "appItem", "index": "0"}, {"type": "appItem", "index": "x"})");
    EXPECT_EQ(view->Object().GetComponentsInChildren<ListItem>().size(), 1);
    stage.TapText("Winds of Earth");
    // The action carries the app's name, while the row shows its title.
    EXPECT_THAT(controller.actions, ElementsAre("OpenMarket Winds"));
}

TEST_F(MenuPanel, SettingRowsShowAndChangeTheControllersValues) {
    // A slider row finds its template by its own name followed by Item, so the row Glow needs
    // GlowItem.
    Engine::Scene::RegisterTemplate("Prefabs/Interface/Settings/GlowItem", [](SceneObject& root) {
        AddSlider(Attach(root).FillX(), "Slider").FillX(MARGIN, MARGIN);
    });
    Engine::Scene::RegisterTemplate("Prefabs/Interface/Settings/SpanItem", [](SceneObject& root) {
        // The height matters here, because the row asks for usePrefabHeight.
        AddRangeSlider(Attach(root).FillX().Height(90), "Slider").FillX(MARGIN, MARGIN);
    });
    controller.texts["ViewModeItem"] = "Orrery";
    OpenRows(R"({"type": "switcher", "text": "SOUND", "name": "Sound", "comment": "DISPLAY_MODE_HINT"},
                {"type": "tabControl", "name": "ViewModeItem"}, {"type": "slider", "name": "Glow"},
                {"type": "rangeSlider", "name": "Span", "usePrefabHeight": true})");
    stage.Screenshot("menu_setting_rows");

    stage.Tap(First<Switcher>());
    EXPECT_TRUE(controller.flag);
    // The value changes behind the switch's back; the switch must follow it without being tapped.
    controller.flag = false;
    stage.Wait(0.5);
    EXPECT_FALSE(First<Switcher>().GetOn());

    stage.TapText("True scale");
    // The tab's label and the stored value differ: "True scale" is kept as Proportional.
    EXPECT_EQ(controller.texts["ViewModeItem"], "Proportional");

    const auto dragLeftEndToMiddle = [&](const Control& slider) {
        const Engine::Rect track = slider.ScreenRect();
        // The drag starts 8 pixels inside the left edge, to catch the handle that stands at 0, and
        // ends at the middle, about 0.5.
        stage.Drag({track.x + 8, track.Center().y}, track.Center());
    };
    dragLeftEndToMiddle(First<Slider>());
    EXPECT_NEAR(controller.number, 0.5, 0.1);
    dragLeftEndToMiddle(First<RangeSlider>());
    EXPECT_NEAR(controller.range.Low, 0.5, 0.1);
    // Only the end of each drag is required here; other actions may be reported too.
    EXPECT_THAT(controller.actions, testing::IsSupersetOf({"SliderEnded Glow", "RangeSliderEnded Span"}));
}

TEST_F(MenuPanel, ADisabledSwitchTakesNoInput) {
    controller.disabled = {"Sound"};
    OpenRows(R"({"type": "switcher", "text": "SOUND", "name": "Sound"})");
    stage.Tap(First<Switcher>());
    EXPECT_FALSE(controller.flag);
}

TEST_F(MenuPanel, PagesStackAndAnUnknownOneLeavesTheCurrentOpen) {
    // DISPLAY and CREDITS have no rows, so their titles are the only text to be seen. Odd exists,
    // but holds a row of an unknown type.
    Open(R"({"MENU": [], "DISPLAY": [], "CREDITS": [], "Odd": [{"name": "", "items": [{"type": "knob"}]}]})");
    view->OpenItem("DISPLAY");
    // Three frames are far shorter than the waits used elsewhere, so the next page is asked for
    // soon after this one.
    stage.Step(3);
    view->OpenItem("CREDITS");
    stage.Step(3);
    view->OnBackButton();
    stage.Wait(0.5);
    EXPECT_THAT(VisibleTexts(), ElementsAre("Display"));

    // The two ways to fail: a page that is not described, and one that cannot be built. Neither
    // may replace the open page.
    for (const auto& [page, message] :
         {std::pair("Nowhere", "no such page"), std::pair("Odd", "Unknown item type 'knob'")}) {
        ExpectError(message);
        view->OpenItem(page);
        stage.Wait(0.5);
        EXPECT_THAT(VisibleTexts(), ElementsAre("Display"));
    }

    // The first press returns from DISPLAY to MENU and the second closes the view. A failed page
    // left on the stack would need a further press.
    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(view->IsOpened());
        stage.TapControl("BackButton");
        stage.Wait(0.6);
    }
    EXPECT_FALSE(view->IsOpened());
}

TEST_F(MenuPanel, AMalformedFileIsLoggedAndThePanelStillCloses) {
    // Two errors follow from one bad file: it cannot be parsed, and so the first page is not
    // found.
    ExpectError("menu.json");
    ExpectError("no such page");
    Open(R"({"MENU": [)");
    view->OnBackButtonPressed();
    stage.Wait(0.6);
    EXPECT_FALSE(view->IsOpened());
}

TEST_F(MenuPanel, ADownloadedFaqReplacesThePackagedOneOnlyIfItHasQuestions) {
    // Stores the text as the downloaded FAQ and returns the number of rows in the first section
    // made from it.
    const auto rowsWith = [](std::string_view cached) {
        std::filesystem::create_directories(FAQProvider::FAQDir());
        EXPECT_FALSE(Engine::Files::WriteAtomically(FAQProvider::FAQDir() / "faq.json", cached));
        return FAQProvider::CreateFAQ().at(0).Items.size();
    };
    // One question makes two rows. The cases below, valid JSON without questions and text that is
    // not JSON, fall back to the packaged FAQ with its more than ten rows.
    EXPECT_EQ(rowsWith(R"({"FAQ": [{"question": "Why?", "answer": "Because."}]})"), 2);
    EXPECT_GT(rowsWith(R"({"error": "not found"})"), 10);
    EXPECT_GT(rowsWith("<html>"), 10);
}

TEST_F(MenuPanel, DamagedFaqsAndMenusGiveWholeRowsOrFallBack) {
    Testing::AllowErrors();
    const auto packaged = [](const std::string& name) {
        return Engine::Files::ReadText(Testing::DataDir() / name).value();
    };
    const std::string faq = packaged("server/FAQ/faq.json"), menu = packaged("streaming/menu.json");
    Testing::Mutator mutate(91);
    std::filesystem::create_directories(FAQProvider::FAQDir());
    for (int round = Testing::MutationRounds(300); round > 0; --round) {
        ASSERT_FALSE(Engine::Files::WriteAtomically(FAQProvider::FAQDir() / "faq.json", mutate(faq)));
        const auto rows = FAQProvider::CreateFAQ();
        ASSERT_EQ(rows.size(), 1u);
        // Rows come in pairs, so an odd number would mean that half an entry got through.
        EXPECT_EQ(rows[0].Items.size() % 2, 0u);
    }
    // The menu is opened and shown, which reads every row of its first page.
    for (int round = Testing::MutationRounds(12); round > 0; --round) {
        // Nothing is compared: the round passes if the damaged menu opens and closes without a
        // crash or an exception. Going back lets the next round start from a closed view.
        Open(mutate(menu));
        view->OnBackButtonPressed();
        stage.Wait(0.6);
    }
}

TEST_F(MenuPanel, ALinkOpensItsAddress) {
    OpenRows(R"({"type": "link", "link": "CREDITS", "url": "https://example.org/"})");
    stage.Tap(First<ListItem>());
    EXPECT_THAT(controller.actions, ElementsAre("OpenUrl https://example.org/"));
    // Channels are clamped to 0..1 before scaling: 2 gives ff, -1 gives 00, and 0.5 gives 127.5,
    // rounded to 128, or 80. Alpha comes last.
    EXPECT_EQ(RichTextItem::ColorToHex({2, -1, 0.5f, 1}), "ff0080ff");
}

TEST_F(MenuPanel, TheNewsCounterShowsUpTo99) {
    NewsFeedMenuItem item({.text = "CREDITS"});
    item.Init(controller, stage.Root());
    item.GetControl().SetActive(true);
    // 100 is the smallest count above the limit.
    for (const auto& [count, text] : {std::pair(7, "7"), std::pair(100, "99+")}) {
        item.OnUpdateNewsCount(count);
        stage.Step();
        EXPECT_TRUE(stage.Shows(text));
    }
}

TEST_F(MenuPanel, TextRowsAtRestBuildNoText) {
    MenuUtils::Configuration().LocalizationTag = "menu";
    std::vector<std::unique_ptr<IMenuItem>> rows;
    rows.push_back(std::make_unique<FAQItem>("a1", "Why?", "Because.", 0));
    rows.push_back(std::make_unique<HowToItem>("HowTo1", "Zoom", "Pinch the screen."));
    rows.push_back(std::make_unique<LinkItem>(LinkItem::Description{.beforeLink = "CREDITS", .link = "CREDITS"}));
    rows.push_back(std::make_unique<TextItem>("Hint", "DISPLAY_MODE_HINT"));
    for (const auto& row : rows) {
        row->Init(controller, stage.Root());
        row->GetControl().SetActive(true);
        // The first update may still build text, so it runs before the counting starts.
        row->Update();
    }
    stage.Step();
    // Idle rows are updated again and again; building a string each time, even an unchanged one,
    // would show up here as an allocation.
    EXPECT_EQ(CountAllocations([&] {
                  for (const auto& row : rows)
                      row->Update();
              }),
              0);
}

TEST_F(MenuPanel, AWebRowLoadsOnlyWhatTheControllerApproves) {
    LocalHtmlWebViewExtensions::PrepareLocalHtmlData();
    std::filesystem::create_directories(LocalHtmlWebViewExtensions::LocalHtmlPath());
    EXPECT_FALSE(
        Engine::Files::WriteAtomically(LocalHtmlWebViewExtensions::LocalHtmlPath() / "own.html", "<p>Our page</p>"));
    // The row has no url, so its page comes from the controller's text under the row's name.
    controller.texts["Help"] = "own.html";
    OpenRows(R"({"type": "web", "name": "Help", "local": true, "request": true})");
    WebView& web = First<WebView>();
    // The page loads over several frames; its text can be read only afterwards.
    ASSERT_TRUE(stage.StepUntil([&] { return !web.IsLoading(); }));
    EXPECT_THAT(web.PageText(), HasSubstr("Our page"));
    EXPECT_GT(web.ScreenRect().height, 600);

    controller.approve = [](const std::string& url) { return url.ends_with("/good"); };
    // The handler's result says whether the address may load, and here it is the controller's
    // answer.
    EXPECT_TRUE(web.OnUrlLoading(web, "https://example.org/good"));
    EXPECT_FALSE(web.OnUrlLoading(web, "https://example.org/bad"));

    // A refused link brings the row's own page back once; a refusal of that page itself is not met by reloading it.
    EXPECT_FALSE(
        Engine::Files::WriteAtomically(LocalHtmlWebViewExtensions::LocalHtmlPath() / "other.html", "<p>Other</p>"));
    // The refusal above also brings the own page back; these frames let that happen before the
    // address and the count of reads are taken.
    stage.Step(2);
    const std::string own = web.LoadedURL();
    // Another page is put in place, so that the return to the own page can be seen.
    ASSERT_TRUE(web.LoadURL(LocalHtmlWebViewExtensions::LocalHtmlUrl() + "/other.html"));
    const int reads = controller.reads;
    EXPECT_FALSE(web.OnUrlLoading(web, "https://example.org/bad"));
    stage.Step(2);
    EXPECT_EQ(web.LoadedURL(), own);
    controller.approve = [](const std::string&) { return false; };
    EXPECT_FALSE(web.OnUrlLoading(web, own));
    stage.Step(2);
    // The one extra read belongs to the link refused from the other page. Had the refused own page
    // been reloaded as well, each reload could be refused in turn without end.
    EXPECT_EQ(controller.reads, reads + 1);
    EXPECT_EQ(web.LoadedURL(), own);
    // An empty function throws when called. The row must turn that into a logged error and a
    // refusal instead of letting it escape.
    controller.approve = {};
    ExpectError("can't PerformResultAction");
    EXPECT_FALSE(web.OnUrlLoading(web, "https://example.org/good"));
}

TEST_F(MenuPanel, ALocalWebRowStaysInsideThePagesFolder) {
    ExpectError("Can't parse url");
    // The address climbs out of the folder of local pages, so it is rejected with an error and
    // nothing is loaded.
    OpenRows(R"({"type": "web", "url": "../../settings.json", "local": true})");
    EXPECT_EQ(First<WebView>().LoadedURL(), "");
}

} // namespace
} // namespace Orvane::Interface::Menu
