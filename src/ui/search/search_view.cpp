/*
 * Runs a panel of two pages that trade places: currentTab is the one in use, while nextTab waits
 * hidden until OpenTab fills it and starts a slide. Update moves both pages each frame, and
 * OnShiftFinish swaps the two handles, so other methods can keep addressing currentTab. Typed text
 * puts the provider's results on the current page, and their Parent remembers the tab to return
 * to. The provider has to be set before Start, which throws without one.
 */
#include "ui/search/search_view.h"

#include "core/sound/audio.h"
#include "core/utils/scene_utils.h"
#include "engine/scene/time.h"
#include "ui/search/search_index.h"
#include "ui/style/ui_utils.h"
#include "ui/usage_reports.h"

#include <fmt/core.h>

namespace Orvane::Interface {
namespace {

constexpr int ITEMS_INDEXED_A_FRAME = 100;
/// The top border of the lists, in points.
constexpr float BELOW_SORT_VIEW = 64, WITHOUT_SORT_VIEW = 32;

} // namespace

void SearchView::SetSearchProvider(std::shared_ptr<ISearchProvider> provider) {
    _searchProvider = std::move(provider);
    for (const SearchTabView* page : {currentTab, nextTab})
        page->List().searchProvider = _searchProvider;
}

void SearchView::Start() {
    if (!_searchProvider || _searchProvider->NumTabs() == 0)
        throw std::logic_error("the search panel needs a provider with a tab");
    _shiftAnimation.OnFinish = [this] { OnShiftFinish(); };
    InitTabView(*currentTab);
    InitTabView(*nextTab);
    nextTab->SetActive(false);
    if (sortView)
        sortView->OnItemSelected.Connect(*this, [this](int mode) { SortViewItemSelected(mode); });
    CreateCheckBoxes();
    if (const SceneObject* shadow = Engine::Scene::Instantiate(_searchProvider->PanelShadowTemplatePath(), &Object()))
        UIUtils::ColorizeRecursively(*shadow);
    UpdateSortView(*currentTab->Tab());
    Layout(GetParent());
}

// Both pages get the same handlers because either can be the current one after a slide, so the
// handlers look up currentTab when they run and capture no page.
void SearchView::InitTabView(SearchTabView& page) {
    page.OnBackButton.Connect(*this, [this] { OnBackButtonPressed(); });
    page.OnSearchTextChanged.Connect(*this, [this](EditText&, const std::string& text) { OnSearchTextChanged(text); });
    page.List().IsBusy = [this] { return IsClosing() || IsSwitchingTabs(); };
    page.List().GroupOpened.Connect(*this, [this](SearchTab& group) { OpenTab(group, true); });
    page.SetTab(_searchProvider->GetTab(0));
}

void SearchView::CreateCheckBoxes() {
    const int count = _searchProvider->NumTabs();
    Control& holder = tabBarSafeZoneControl ? *tabBarSafeZoneControl : *tabBar;
    for (int i = 0; i < count; ++i) {
        auto& box = Utils::CreateComponent<CheckBox>("Prefabs/Interface/CheckBox", &holder.Object());
        box.Object().SetName(fmt::format("Check Box {}", i));
        for (const char* state : {"off", "on"})
            if (auto* icon = box.GetChild<Sprite>(state); icon && i < int(checkBoxIcons.size()))
                icon->SetSprite(checkBoxIcons[i]);
        box.Anchor[0] = RATIO;
        box.DesignSize.x = tabBar->DesignSize.x / float(count);
        box.BorderMin.x = box.DesignSize.x * float(i);
        tabBar->AddElement(&box);
        // Each handler hears the selections of the whole bar, so it compares the sender with its
        // own box; otherwise one click would open the tabs of all boxes in turn.
        tabBar->OnElementSelected.Connect(*this, [this, i, own = &box](TabControl&, CheckBox& sender) {
            if (&sender == own)
                OnSearchTab(_searchProvider->GetTab(i));
        });
    }
}

void SearchView::OnSearchTab(SearchTab& tab) {
    // Has to precede SetTab, after which the two would match. Choosing the tab already shown skips
    // the click and the sort bar but is still reported.
    if (&tab != currentTab->Tab()) {
        Audio::PlayClick();
        UpdateSortView(tab);
    }
    currentTab->SetTab(tab);
    UsageReports::Instance().LogEvent.Raise("Tab", "Click", tab.Title, false);
}

void SearchView::OnSearchTextChanged(const std::string& text) {
    if (!IsOpened())
        return;
    SearchResultsTab& results = _searchProvider->SearchResults();
    if (!text.empty()) {
        results.SetSearchText(text);
        // From the second letter on, the results are already shown; setting Parent again would
        // make them their own parent and lose the way back.
        if (currentTab->Tab() != &results)
            results.Parent = currentTab->Tab();
        currentTab->SetTab(results);
        ShowTab(false);
        // The sorting is saved once per search. A tab sorted by mode 2 has 2 stored and drops to 0
        // at the first letter; the second letter finds a stored value and doesn't overwrite it
        // with 0.
        if (!_lastSortTabIndex) {
            _lastSortTabIndex = results.Parent->currentSortingMode;
            SetSortingMode(*results.Parent, 0);
        }
        SortViewSetActive(false);
    } else if (SearchTab* parent = currentTab->Tab()->Parent) {
        currentTab->SetTab(*parent);
        if (const auto mode = std::exchange(_lastSortTabIndex, std::nullopt))
            SetSortingMode(*parent, *mode);
        UpdateSortView(*parent);
        ShowTab(true);
    }
}

void SearchView::SortViewItemSelected(int mode) {
    SetSortingMode(*currentTab->Tab(), mode);
    CurrentList().ScrollToPos(0, false, true);
}

void SearchView::SetSortingMode(SearchTab& tab, int mode) {
    if (std::exchange(tab.currentSortingMode, mode) != mode)
        tab.Reset();
}

void SearchView::UpdateSortView(const SearchTab& tab) const {
    const std::vector<std::string> types = tab.SortingTypes();
    SortViewSetActive(!types.empty());
    if (sortView)
        sortView->Apply(types, tab.currentSortingMode);
}

void SearchView::SortViewSetActive(bool active) const {
    if (!sortView)
        return;
    sortView->SetActive(active);
    for (Control* below : std::initializer_list<Control*>{&currentTab->List(), &nextTab->List(), clippingPanel})
        if (below)
            below->BorderMax.y = active ? BELOW_SORT_VIEW : WITHOUT_SORT_VIEW;
}

void SearchView::ShowTab(bool show) const {
    tabBar->SetActive(show);
    currentTab->UpdateListInset(show);
}

void SearchView::ResetContent() const {
    for (const SearchTabView* page : {currentTab, nextTab})
        page->List().ResetContent();
}

void SearchView::ScrollToStart() const {
    for (const SearchTabView* page : {currentTab, nextTab})
        page->List().ScrollToItem(0, 0, false);
}

void SearchView::OnBackButtonPressed() {
    if (IsClosing() || IsSwitchingTabs())
        return;
    Audio::PlayClick();
    // Search results can have a Parent too, but from them the back button closes the panel; a
    // group slides back to its parent.
    if (const SearchTab* tab = currentTab->Tab(); tab && tab->Parent && tab != &_searchProvider->SearchResults())
        OpenTab(*tab->Parent, false);
    else
        Close();
}

void SearchView::OpenTab(SearchTab& tab, bool moveLeft) {
    currentTab->SetIsEditable(false);
    _moveLeft = moveLeft;
    // Progress 0 puts the next page just outside the panel, on the side given by _moveLeft, so
    // this comes after that assignment and before the page is switched on.
    SetShift(0);
    nextTab->SetActive(true);
    nextTab->SetTab(tab);
    nextTab->SetIsEditable(tab.IsSearchable);
    tabBar->SetActive(tab.IsSearchable && &tab != &_searchProvider->SearchResults());
    UpdateSortView(tab);
    _shiftAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animationTime);
}

// In a panel 400 wide with _moveLeft set, progress 0.5 puts the current page at -200 and the next
// at 200; without it the signs are reversed.
void SearchView::SetShift(float progress) const {
    const float width = GetSize(true).x * (_moveLeft ? 1.0f : -1.0f);
    currentTab->SetShift(-width * progress);
    nextTab->SetShift(width * (1 - progress));
}

// The object names change hands as well, so a name stays with its role and not with the page.
void SearchView::OnShiftFinish() {
    std::swap(currentTab, nextTab);
    std::string name = currentTab->Object().Name();
    currentTab->Object().SetName(nextTab->Object().Name());
    nextTab->Object().SetName(std::move(name));
    nextTab->SetActive(false);
}

void SearchView::Update() {
    Panel::Update();
    SearchIndex::Instance().UpdateIndex(ITEMS_INDEXED_A_FRAME);
    _shiftAnimation.Update(Engine::Time::DeltaTime());
    SetShift(IsSwitchingTabs() ? _shiftAnimation.Current() : 0);
    if (tabBarSafeZoneControl)
        tabBar->DesignSize.y = tabBarSafeZoneControl->DesignSize.y + tabBarSafeZoneControl->BorderMin.y;
}

void SearchView::WillOpen() {
    Panel::WillOpen();
    // WillClose stored the size. The lists keep their place when the panel reopens at the same
    // size and go back to the start otherwise.
    if (std::exchange(_prevSize, GetSize(true)) != GetSize(true))
        ScrollToStart();
}

void SearchView::DidOpen() {
    Panel::DidOpen();
    // _moveLeft outlives its slide, so it is still set if the last one led into a group, and the
    // field is then left as it is.
    if (!_moveLeft)
        currentTab->SetIsEditable(true);
}

void SearchView::WillClose() {
    Panel::WillClose();
    currentTab->SetIsEditable(false);
    _prevSize = GetSize(true);
}

} // namespace Orvane::Interface
