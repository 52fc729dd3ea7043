/*
 * Builds the search panel from two pages that slide side by side: the common page with the search
 * field, the tabs and their list, and the child page with the members of one group. Both lists
 * read the same provider. The common list changes its tab number between a tab and NO_TAB for
 * typed text, while the child list is left on NO_TAB and so shows the open group. A choice changes
 * the provider first, then the list is reset, and then the pages slide; Update moves them until
 * the animation is done.
 */
#include "views/search/search_view.h"

#include "core/device/orientation.h"
#include "core/sound/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "ui/builder.h"
#include "ui/containers/safe_zone_control.h"
#include "ui/controls/edit_text.h"
#include "ui/controls/tab_control.h"

#include <algorithm>

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

constexpr float SLIDE_SECONDS = 0.25f;
/// In points.
constexpr float TOP_BAR_HEIGHT = 64, TAB_BAR_HEIGHT = 64, ICON_SIZE = 40;

const std::vector<TabCaption>& Tabs() {
    // The position of a tab is its number in the provider, so the order must be that of the first
    // three values of SearchViewCategory.
    static const std::vector<TabCaption> tabs{{"SolarButton", "%%SEARCH_SOLAR%%"},
                                              {"MissionButton", "%%SEARCH_SATELLITES%%"},
                                              {"StarButton", "%%SEARCH_STARS%%"}};
    return tabs;
}

void BuildRow(SceneObject& root) {
    // The text and the separator start 12 points after the icon.
    constexpr float TEXT_START = MARGIN + ICON_SIZE + 12;
    const Node row = Attach<Button>(root).FillX().Height(SearchList::ROW_HEIGHT).TakesInput();
    DressRow(*row);
    AddSprite(row, "icon", "", "").Left(MARGIN).Size(ICON_SIZE, ICON_SIZE);
    AddLabel(row, "title", "", "FontRow", "PanelContentInterface").FillX(TEXT_START, MARGIN).ShrinksTo(13);
    AddSeparator(row).FillX(TEXT_START, 0);
}

void BuildMoonsButton(SceneObject& root) {
    const Node button = Attach<Button>(root).Right(MARGIN / 2).Size(96, TOUCH_SIZE).TakesInput();
    AddBox(button, "pressed", "Pressed", 22).Hidden();
    AddLabel(button, "Text", "%%SEARCH_MOONS%%", "FontSmall", "MainInterface").FillX(0, 30).AlignedRight();
    AddSprite(button, "icon", "Icons/Chevron", "MainInterface").Right(2);
}

/// The top of a page, with its back button.
Node<Control> AddTopBar(Under page, std::string name) {
    const Node bar = Add(page, std::move(name)).FillX().Top(0).Height(TOP_BAR_HEIGHT);
    AddIconButton(bar, "BackButton", "Icons/Back").Left(6);
    AddSeparator(bar);
    return bar;
}

} // namespace

void SearchView::RegisterTemplates() {
    Engine::Scene::RegisterTemplate(std::string("Prefabs/Interface/") + TEMPLATE, Build);
    Engine::Scene::RegisterTemplate(SearchList::ITEM_TEMPLATE, BuildRow);
    // The path must be the one SearchList puts together from its folder and the button's name.
    Engine::Scene::RegisterTemplate("Prefabs/Interface/Buttons/SatellitesButton", BuildMoonsButton);
}

// The bars and the two lists are each on a layer of their own, so that all of them stop at the panel's edge in a slide.
void SearchView::Build(SceneObject& root) {
    const Node view = Attach<SearchView>(root).Left(0).FillY();
    view->NotificationTag = "search";
    Engine::Scene::Instantiate("Prefabs/Interface/PanelShadow", &root);
    AddGlass(view);
    const Node pages = Add<SafeZoneControl>(view, "Pages").Fill();
    pages->Automatic = true;
    Add<ClippingPanel>(pages, "BarClippingPanel").Fill()->layerName = "List2";

    view->_commonPage = Add(pages, "CommonPage").Fill();
    const Node editBar = AddTopBar(*view->_commonPage, "EditBar");
    view->_editText = AddSearchBar(editBar, "SearchBar", "%%SEARCH%%")
                          .FillX(BAR_HEIGHT, MARGIN)
                          ->GetChildRecursively<EditText>("EditField");
    editBar.OnLayer("List2");
    const Node tabBar = Add(*view->_commonPage, "TabBar").FillX().Bottom(0).Height(TAB_BAR_HEIGHT);
    AddSeparator(tabBar).Top(0);
    view->_searchTab = AddTabs(tabBar, "Tabs", Tabs()).FillX(MARGIN, MARGIN).CenterY().Height(40);
    view->_tabBar = tabBar.OnLayer("List2");
    view->_commonList = AddList<SearchList>(*view->_commonPage, "CommonList").FillY(TOP_BAR_HEIGHT, TAB_BAR_HEIGHT);
    view->_nothingFound =
        AddLabel(*view->_commonPage, "NothingFound", "%%SEARCH_NOTHING%%", "FontBody", "TextSecondary")
            .Top(TOP_BAR_HEIGHT + MARGIN)
            .Height(TOUCH_SIZE)
            .Centered()
            .Hidden();

    view->_childPage = Add(pages, "ChildPage").Fill().Hidden();
    const Node navigationBar = AddTopBar(*view->_childPage, "NavigationBar");
    view->_navigationTitle =
        AddLabel(navigationBar, "Title", "", "FontTitle").FillX(BAR_HEIGHT, BAR_HEIGHT).Centered().ShrinksTo(14);
    navigationBar.OnLayer("List2");
    view->_childList = AddList<SearchList>(*view->_childPage, "ChildList").FillY(TOP_BAR_HEIGHT, 0);
    const Node childClipping = Add<ClippingPanel>(pages, "ChildClippingPanel").FillX().FillY(TOP_BAR_HEIGHT, 0);
    // The child list is clipped on its own layer because its area starts below the top bar, while
    // the bars' layer is clipped to the whole page.
    childClipping->layerName = view->_childList->clippingLayer = "List3";
    view->_childList->clippingPanel = childClipping;
}

void SearchView::OnCreate() {
    Panel::OnCreate();
    _searchProvider.Init();
    // Only the tabs get lists in the provider; this must come before anything is filed there.
    _searchProvider.SetTabCount(int(Tabs().size()));
    for (SearchList* list : {_commonList, _childList})
        list->searchProvider = &_searchProvider;
    // Only the common list can ask for a group, since the members shown in the child list have no
    // children of their own.
    _commonList->GroupChosen.Connect(*this, [this](int row) { OpenGroup(row); });

    for (const Control* page : {_commonPage, _childPage})
        page->GetChildRecursively<Button>("BackButton")->OnButtonClick.Connect(*this, [this](Button&) {
            Audio::PlayClick();
            OnBackButtonPressed();
        });
    _editText->OnTextChanged.Connect(*this, [this](EditText&, const std::string& text) { OnSearchTextChanged(text); });
    _searchTab->OnElementSelected.Connect(*this, [this](TabControl&, CheckBox&) { OnSearchTab(); });
    if (Orientation* orientation = Orientation::Instance())
        orientation->OrientationChanged.Connect(*this, [this] { ScrollToStart(); });
    _shiftAnimation.OnFinish = [this] { OnShiftFinish(); };

    _searchTab->SelectElement(Tabs().front().name);
    // The tab is read from the selected element, so selecting comes first. The lists already have
    // their provider by now, which resetting them needs.
    OnSearchTab();
}

void SearchView::Update() {
    // The comparison is exact: once the shift is precisely 0 or 1, as the target asks, the
    // animation is no longer advanced.
    if (_shift != (_showsGroup ? 1.0f : 0.0f))
        SetShift(_shiftAnimation.Update(Engine::Time::DeltaTime()));
    Panel::Update();
}

void SearchView::WillOpen() {
    Panel::WillOpen();
    // The pages are placed in points of the panel's width, so they are laid out again for the
    // width at this opening.
    SetShift(_shift);
    // The last search stays in sight, selected: typing starts a new one, and the arrow keys take it up again.
    _editText->SelectAll();
    // The field is shown only when the page it belongs to is the one in view.
    _editText->SetVisibility(!_showsGroup);
}

void SearchView::WillClose() {
    Panel::WillClose();
    _editText->SetVisibility(false);
}

void SearchView::OnBackButtonPressed() {
    if (_showsGroup)
        CloseChild();
    else
        Close();
}

void SearchView::ScrollToStart() const {
    for (SearchList* list : {_commonList, _childList})
        list->ScrollToPos(0, false);
}

void SearchView::ShowTabBar(bool show) const {
    _tabBar->SetActive(show);
    // The list takes over the tab bar's space while results are shown. Callers set the tab number
    // beforehand, because the reset and the count below both read it.
    _commonList->BorderMin.y = show ? TAB_BAR_HEIGHT : 0;
    _commonList->ResetContent();
    // The notice is for typed text only; an empty tab does not show it.
    _nothingFound->SetActive(!show && _commonList->ItemCount(0) == 0);
    ScrollToStart();
}

void SearchView::OnSearchTab() {
    // With "MissionButton" selected the distance from the start is 1, the number of the
    // satellites' tab.
    _commonList->tabIndex = int(std::ranges::find(Tabs(), _searchTab->Selected, &TabCaption::name) - Tabs().begin());
    ShowTabBar(true);
}

void SearchView::OnSearchTextChanged(const std::string& text) {
    // A search would close the provider's group while its page is still in view, so changes of
    // text are ignored there.
    if (_showsGroup)
        return;
    if (text.empty())
        return OnSearchTab();
    _searchProvider.UpdateSearchResults(text);
    _commonList->tabIndex = SearchProvider::NO_TAB;
    // The search has closed the group, so rows the child list still holds from it are out of date.
    _childList->ResetContent();
    ShowTabBar(false);
}

void SearchView::OpenGroup(int row) {
    // The group is set first, as both the title and the child list's rows are read from it.
    _searchProvider.SetCurrentGroup(row);
    _navigationTitle->SetText(_searchProvider.GroupTitle());
    _childList->ResetContent();
    _childList->ScrollToPos(0, false);
    _editText->SetVisibility(false);
    SlideTo(1);
}

void SearchView::CloseChild() {
    // The provider's group stays set, so the child list keeps its rows while it slides out.
    SlideTo(0);
    _editText->SetVisibility(true);
}

void SearchView::SlideTo(float shift) {
    _showsGroup = shift == 1;
    // OnShiftFinish hides the page that ends up out of view, so both must be made active again
    // before a slide.
    _commonPage->SetActive(true);
    _childPage->SetActive(true);
    SetShift(_shift);
    // Starting from the present shift lets a slide be turned back halfway without a jump.
    _shiftAnimation.StartAnimation(shift, _shift, MathLib::Curve::Linear, SLIDE_SECONDS);
}

void SearchView::SetShift(float shift) {
    _shift = shift;
    const float width = GetSize(true).x;
    // The two margins are opposite, so a page moves and keeps its width. At width 320 and shift
    // 0.25 the common page has margins -80 and 80, and the child page 240 and -240, right at its
    // edge.
    Node(*_commonPage).FillX(-width * shift, width * shift);
    Node(*_childPage).FillX(width * (1 - shift), -width * (1 - shift));
}

void SearchView::OnShiftFinish() const {
    (_showsGroup ? _commonPage : _childPage)->SetActive(false);
}

} // namespace Orvane::Skyloom
