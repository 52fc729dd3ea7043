/// The search kit's panel: a tab bar and a page, with a second page that slides in for a group. Typing turns the page
/// into the results. Give it its provider before it is first opened.
#pragma once

#include "ui/controls/tab_control.h"
#include "ui/lists/sort_view.h"
#include "ui/panels/panel.h"
#include "ui/search/search_tab_view.h"

namespace Orvane::Interface {

class SearchView : public Panel {
public:
    /// The path of the kit's own template, for PanelManager::RegisterPanel.
    static constexpr const char* TEMPLATE = "SearchKit/SearchView";
    /// That template, and those of its tabs, icons and sort buttons.
    static void RegisterTemplates();

    /// The template sets these; the last four are optional.
    Handle<SearchTabView> currentTab, nextTab;
    Handle<TabControl> tabBar;
    Handle<Control> tabBarSafeZoneControl, clippingPanel;
    Handle<SortView> sortView;
    /// The icon of each top-level tab, among the interface's sprites.
    std::vector<std::string> checkBoxIcons;
    /// Of a slide, in seconds.
    float animationTime = 0.25f;

    void SetSearchProvider(std::shared_ptr<ISearchProvider> provider);
    bool IsSwitchingTabs() const { return _shiftAnimation.Processing(); }
    SearchList& CurrentList() const { return currentTab->List(); }
    /// Slides the other page in, showing `tab`.
    void OpenTab(SearchTab& tab, bool moveLeft);
    void ResetContent() const;
    void ScrollToStart() const;
    void ShowTab(bool show) const;

    void OnBackButtonPressed() override;

protected:
    void Start() override;
    void Update() override;
    void WillOpen() override;
    void DidOpen() override;
    void WillClose() override;
    virtual void CreateCheckBoxes();

private:
    void InitTabView(SearchTabView& page);
    void OnSearchTab(SearchTab& tab);
    void OnSearchTextChanged(const std::string& text);
    /// Reloads the tab if the mode is a new one.
    /// The sort bar's choice, for the tab shown.
    void SortViewItemSelected(int mode);
    void SetSortingMode(SearchTab& tab, int mode);
    void UpdateSortView(const SearchTab& tab) const;
    void SortViewSetActive(bool active) const;
    void SetShift(float progress) const;
    void OnShiftFinish();

    std::shared_ptr<ISearchProvider> _searchProvider;
    /// During a search, the sorting to give back to the tab that it began from.
    std::optional<int> _lastSortTabIndex;
    Vector2 _prevSize;
    MathLib::AnimatedFloat _shiftAnimation;
    bool _moveLeft = false;
};

} // namespace Orvane::Interface
