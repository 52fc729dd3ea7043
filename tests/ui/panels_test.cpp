/*
 * Plays a user's taps, keys and back presses against panels, alerts and the search kit on a
 * simulated stage, then checks what shows, what was reported and which callbacks ran. The fixture
 * puts a panel manager and an alert manager on the stage's root and joins them through the back
 * key, so the tests share that wiring. Opening and closing take time, so a test steps or waits
 * after an action before it reads the result. The search tests also fill the shared index, after
 * making the parts that it belongs to.
 */
#include "engine/scene/scene.h"
#include "support/ui/ui_driver.h"
#include "ui/alerts/alert_manager.h"
#include "ui/controls/edit_text.h"
#include "ui/hardware_input_manager.h"
#include "ui/mouse_manager.h"
#include "ui/panels/panel_manager.h"
#include "ui/search/search_index.h"
#include "ui/search/search_list.h"
#include "ui/search/search_view.h"
#include "ui/templates/toolkit_templates.h"
#include "ui/usage_reports.h"

#include <gmock/gmock.h>

namespace Orvane::Interface {
namespace {

using namespace Testing;
using testing::ElementsAre;

class Panels : public testing::Test {
protected:
    Panels() {
        UsageReports::Instance().LogEvent.Connect(panels, [this](auto& category, auto& action, auto& label, bool) {
            reports.push_back(category + " " + action + " " + label);
        });
        // An alert gets the key first, and the panels see it just when no alert took it. Without
        // this order one press could answer an alert and close the panel beneath it as well.
        HardwareInputManager::BackPressed().Connect(panels, [this] {
            if (!alerts.OnBackButtonPressed())
                panels.OnBackButtonPressed();
        });
    }

    // Declared before the stage and so destroyed after it: a report sent while the stage comes
    // down still finds the vector.
    std::vector<std::string> reports;
    UiStage stage;
    // Initialised from the stage, so both managers have to stay below it in this class.
    PanelManager& panels = stage.Root().Object().AddComponent<PanelManager>();
    AlertManager& alerts = stage.Root().Object().AddComponent<AlertManager>();
};

TEST_F(Panels, SlideInReverseMidwayAndCloseOnTheBackKey) {
    Engine::Scene::RegisterTemplate("Prefabs/Interface/Side",
                                    [](SceneObject& root) { Attach<Panel>(root).Right(0).FillY(); });
    panels.RegisterPanel<Panel>("Side");
    struct Sheet final : Panel {};
    Engine::Scene::RegisterTemplate("Prefabs/Interface/Sheet", [](SceneObject& root) { Attach<Sheet>(root).Fill(); });
    panels.RegisterPanel<Sheet>("Sheet");
    // Alert was not registered as a panel, so asking for one throws.
    EXPECT_THROW(panels.Open<Alert>(), std::invalid_argument);
    int opened = 0;
    panels.OnPanelDidOpen.Connect(panels, [&](Panel&) { ++opened; });
    panels.Open<Panel>();
    Panel& panel = *panels.GetPanel<Panel>(false);
    // The slide starts just past the right edge of a stage 1280 wide.
    EXPECT_EQ(panel.ScreenRect().x, 1280);
    // Five frames leave the slide unfinished, so Close turns it round and Open turns it round
    // again. OnPanelDidOpen therefore fires once, although Open was called twice.
    stage.Step(5);
    panel.Close();
    panel.Open();
    stage.Wait(0.5);
    EXPECT_EQ(opened, 1);
    // At rest the right edges meet: 1280 - 400 = 880.
    EXPECT_EQ(panel.ScreenRect(), (Engine::Rect{880, 0, 400, 720}));
    panels.Open<Sheet>();
    stage.Wait(0.5);
    EXPECT_EQ(panels.GetPanel<Sheet>(false)->alpha, 1) << "a panel across the screen fades in";
    stage.PressBack();
    stage.Wait(0.5);
    EXPECT_FALSE(panel.IsActive()) << "the back key reaches every open panel";
    EXPECT_FALSE(panels.GetPanel<Sheet>(false)->IsActive());
    // Reports follow the calls rather than the finished slides: the interrupted opening is listed,
    // and so is its closing, which makes two Open Panel lines against one counted opening.
    EXPECT_THAT(reports, ElementsAre("Screen Open Panel", "Screen Close Panel", "Screen Open Panel",
                                     "Screen Open Sheet", "Screen Close Panel", "Screen Close Sheet"));
}

TEST_F(Panels, AlertsAreModalAndComeOneAtATime) {
    std::vector<std::string> replies;
    const auto note = [&](const std::string& button) { replies.push_back(button); };
    const Node behind = AddTextButton(stage.Root(), "Behind", "Behind").Left(0);
    const Node field = AddEditText(stage.Root(), "Field", "Search").Top(0).Width(200);
    stage.Step();
    stage.Tap(*field);
    stage.Type("Io");
    // The first answer puts up the second alert from inside its own callback, so the manager must
    // already accept a new alert when it passes the answer on.
    alerts.ShowAlertOkCancel("First", "Title", "Text", [&](const std::string& button) {
        note(button);
        alerts.ShowAlertOk("Second", "", "The picture could not be shared.", note);
    });
    const std::size_t objects = alerts.Object().Children().size();
    EXPECT_FALSE(alerts.ShowCustomAlert("Refused", alerts.okTemplate, note));
    EXPECT_EQ(alerts.Object().Children().size(), objects) << "a refused alert is not even made";
    stage.Wait(0.5);
    EXPECT_NE(MouseManager::ControlAt(stage.CenterOf(behind)), &*behind);
    stage.Type("x");
    stage.Step();
    EXPECT_EQ(field->GetText(), "Io") << "nor does the keyboard reach what is behind an alert";
    // Back answers the first alert with ButtonCancel, and its callback shows the second, whose
    // title is empty. That one is what the picture holds.
    stage.PressBack();
    stage.Screenshot("alert_without_title");
    stage.TapText("OK");
    EXPECT_TRUE(alerts.ShowCustomAlert("Custom", alerts.okTemplate, note));
    stage.Wait(0.5);
    // The handle turns empty when its object is destroyed, which shows below that an answered
    // alert does not linger.
    const Handle<Control> custom = FindControl("Stage/Ok");
    // With this template the back key replies ButtonOk, where the alert with a Cancel button
    // replied ButtonCancel.
    stage.PressBack();
    EXPECT_FALSE(custom);
    EXPECT_FALSE(alerts.IsAlertOpened());
    EXPECT_THAT(replies, ElementsAre("ButtonCancel", "ButtonOk", "ButtonOk"));
}

TEST_F(Panels, PlacesAndRatingsGoToWhoeverDecides) {
    std::vector<std::string> outcomes;
    alerts.TryToShow.Connect(alerts, [&](const std::string& place) { outcomes.push_back("passed " + place); });
    alerts.OnRateAccepted.Connect(alerts, [&] { outcomes.emplace_back("accepted"); });
    alerts.OnRated.Connect(alerts, [&](int stars, bool filtering) {
        outcomes.push_back(std::to_string(stars) + (filtering ? " filtered" : ""));
    });
    // OfferRatePrompt is not set yet, so the place goes on to TryToShow.
    alerts.ShowServerAlert("undecided");
    // True means that the place has been dealt with; false hands it on to TryToShow, as happens to
    // "elsewhere".
    alerts.OfferRatePrompt = [&](const std::string& place) {
        if (place != "launch")
            return false;
        alerts.ShowRatePrompt();
        return true;
    };
    alerts.ShowServerAlert("elsewhere");
    // OK raises OnRateAccepted. Cancel comes out as a rating of 0 stars with filtering on, hence
    // "0 filtered".
    for (const char* answer : {"OK", "Cancel"}) {
        alerts.ShowServerAlert("launch");
        stage.Step();
        stage.TapText(answer);
    }

    alerts.ShowRate("", "", "Submit", "No",
                    [&](UserActionType verdict) { outcomes.push_back("verdict " + std::to_string(int(verdict))); });
    stage.Step();
    stage.TapText("No");
    alerts.ShowRate();
    stage.Step();
    // Star names count from zero, so star1 stands for two stars and Submit yields "2 filtered".
    stage.TapControl("star1");
    stage.Screenshot("alert_rate");
    stage.TapText("Submit");
    alerts.RateResultWithValue(4, false);
    EXPECT_THAT(outcomes, ElementsAre("passed undecided", "passed elsewhere", "accepted", "0 filtered", "verdict 2",
                                      "2 filtered", "4"));
}

SearchItemPtr Item(std::string name, bool selectable = true) {
    auto item = std::make_shared<SearchItem>();
    item->displayName = std::move(name);
    item->isAccessible = item->isSearchable = true;
    item->isSelectable = selectable;
    return item;
}

std::vector<std::string> Names(const SearchItems& items) {
    std::vector<std::string> names;
    for (const SearchItemPtr& item : items)
        names.push_back(item->displayName);
    return names;
}

TEST_F(Panels, TheSearchIndexRanksItsMatches) {
    // The toolkit's search is made by whoever shows one.
    MakeSearchIndexParts();
    SearchIndex& index = SearchIndex::Instance();
    SearchItems found;
    EXPECT_EQ(index.FindMinDiff("mars", found), 100000);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(index.FindMaxSubstring("mars", found), 0);
    index.FindExactSubsting("mars", found);
    EXPECT_TRUE(found.empty()) << "an empty index answers nothing";
    for (const char* name : {"Mars", "Mark", "Marsh", "Earth", "Ariel", "aab"})
        index.AddItem(Item(name));
    // Case is ignored, and an earlier match ranks higher: Ariel has "ar" at position 0, the other
    // four at position 1, where they keep the order in which they were added.
    index.FindExactSubsting("AR", found);
    EXPECT_THAT(Names(found), ElementsAre("Ariel", "Mars", "Mark", "Marsh", "Earth"));
    index.FindExactSubsting("ab", found);
    EXPECT_TRUE(found.empty());
    // A difference of 0 is an exact match once case is set aside.
    EXPECT_EQ(index.FindMinDiff("mars", found), 0);
    EXPECT_THAT(Names(found), ElementsAre("Mars"));
    EXPECT_EQ(index.FindMaxSubstring("mars", found), 400.25f);
    // Letters become lower case, a run of other signs becomes one space, and a space goes between
    // a letter and the digit after it, so F3 gives "f 3". The closing bracket leaves the space at
    // the end.
    EXPECT_EQ(SearchIndex::PrepareString("C/2020 F3 (NEOWISE)"), U"c 2020 f 3 neowise ");
    // From digit to letter no space is added, so "1b" stays together.
    EXPECT_EQ(SearchIndex::PrepareString("a1b2"), U"a 1b 2");
}

TEST_F(Panels, TheSearchKitOpensGroupsAndFindsWhatIsTyped) {
    MakeSearchIndexParts();
    MakeSearchListParts();
    struct Provider final : SearchProvider {
        void FilterItems(const std::string& text, SearchItems& result) override {
            SearchIndex::Instance().FindExactSubsting(text, result);
        }
        // Notes the name and returns true for an item that has one.
        bool SelectItem(SearchItem& item) override { return !(picked = item.displayName).empty(); }
        ListItemDetails::ItemDetailsType GetItemDetailType(const SearchItem& item, const SearchTab&) const override {
            return item.HasChildren() ? ListItemDetails::ItemDetailsType::Group
                                      : ListItemDetails::ItemDetailsType::None;
        }
        std::string picked;
    };
    struct Sorted final : SearchTab {
        using SearchTab::SearchTab;
        std::vector<std::string> SortingTypes() const override { return {"Name", "Distance"}; }
        /// A change of sorting empties the tab and loads it again.
        bool LoadImpl() override {
            AddSection().AddItem(Item("Vega"));
            return true;
        }
    };
    const auto provider = std::make_shared<Provider>();
    const auto stars = std::make_shared<Sorted>("Stars", true);
    provider->Tabs = {std::make_shared<SearchTab>("Planets", true), stars};
    // Not selectable, and given children below, so a tap opens it as a group instead of picking
    // it.
    const SearchItemPtr moons = Item("Moons", false);
    moons->AddChildren(std::make_shared<SearchTab>("Of Mars", false), &provider->GetTab(0))
        .AddSection()
        .AddItem(Item("Phobos"));
    provider->GetTab(0).AddSection("Inner").AddItems({Item("Mars"), moons});
    stars->Load();
    // Phobos has to be among these items, though it sits inside the Moons group, because typing
    // "pho" must find it later.
    for (const SearchItemPtr& item : provider->Items())
        SearchIndex::Instance().AddItem(item);
    SearchView::RegisterTemplates();
    panels.RegisterPanel<SearchView>(SearchView::TEMPLATE);
    panels.GetPanel<SearchView>(true)->SetSearchProvider(provider);
    panels.Open<SearchView>();
    stage.Wait(0.5);
    stage.Screenshot("search_kit");

    stage.TapText("Moons");
    stage.Wait(0.5);
    EXPECT_THAT(VisibleTexts(), ElementsAre("Of Mars", "Phobos"));
    stage.PressBack();
    stage.Wait(0.5);
    // The check boxes count from zero, so this is the second tab, Stars.
    stage.TapControl("Check Box 1");
    EXPECT_TRUE(stage.Shows("Vega"));
    stage.TapText("Distance");
    EXPECT_EQ(stars->currentSortingMode, 1);
    // Typing starts a search, which sets the sorting back to 0 and hides its choices. The mode
    // chosen before, 1, has to outlast the search.
    stage.Type("pho");
    stage.Step(2);
    EXPECT_EQ(stars->currentSortingMode, 0);
    EXPECT_FALSE(stage.Shows("Distance"));
    stage.TapText("Phobos");
    EXPECT_EQ(provider->picked, "Phobos");
    stage.TapControl("EditBar/BackButton");
    stage.Step(2);
    EXPECT_TRUE(stage.Shows("Vega"));
    EXPECT_TRUE(stage.Shows("Distance"));
    EXPECT_EQ(stars->currentSortingMode, 1) << "the sorting from before the search comes back";
}

} // namespace
} // namespace Orvane::Interface
