/// All that the search kit's panel needs to know of the app: its tabs, the look of rows, what matches a text and what
/// happens on a pick. Derive from SearchProvider, and override FilterItems and SelectItem at least.
#pragma once

#include "ui/lists/list_item_details.h"
#include "ui/search/search_results_tab.h"

namespace Orvane::Interface {

/// A row, with the number of the list that it is in.
struct SearchRow {
    int tabIndex = 0, section = 0, index = 0;
};

class ISearchProvider {
public:
    virtual ~ISearchProvider() = default;

    virtual int NumTabs() const = 0;
    virtual SearchTab& GetTab(int tabIndex) = 0;
    virtual SearchResultsTab& SearchResults() = 0;
    /// Everything known, for indexing.
    virtual SearchItems Items() = 0;

    virtual void AddToSearchableItems(const SearchItemPtr& /*item*/) {}
    virtual void FilterItems(const std::string& /*text*/, SearchItems& result) { result.clear(); }
    virtual bool SelectItem(SearchItem& item) { return item.isAccessible; }
    virtual bool ShouldOpenGroup(const SearchItem& item) const { return !item.isSelectable && item.HasChildren(); }

    virtual std::string PanelShadowTemplatePath() const { return "Prefabs/Interface/PanelShadow"; }
    virtual std::string SectionHeaderTemplatePath() const { return "Prefabs/Interface/Header"; }
    virtual std::string GetItemTemplatePath(SearchRow /*row*/) const { return "Prefabs/Interface/ListItem"; }
    /// Empty for none.
    virtual std::string GetItemGroupControlTemplatePath(SearchRow /*row*/) const {
        return "Prefabs/Interface/ListItemDetails";
    }
    virtual std::string GetItemIconTemplatePath(SearchRow /*row*/) const { return "Prefabs/Interface/Search/Icon"; }
    virtual ListItemDetails::ItemDetailsType GetItemDetailType(const SearchItem& /*item*/,
                                                               const SearchTab& /*tab*/) const {
        return ListItemDetails::ItemDetailsType::None;
    }
    virtual SearchColorTags GetColorTags(const SearchItem& /*item*/, const SearchTab& /*tab*/) const { return {}; }
    /// A new control in place of the item's image, or null.
    virtual Control* GetCustomIcon(const SearchItem& /*item*/) { return nullptr; }
    /// In points.
    virtual float GetSectionSpace(int section, SearchTab& tab) const { return tab[section].Title.empty() ? 0 : 20; }
    virtual float GetItemSpace(const SearchItem& /*item*/, const SearchTab& /*tab*/) const { return 48; }
    virtual bool GetPlayClickOnItemAudio(SearchRow /*row*/) const { return true; }
    virtual bool GetPlayClickOnGroupAudio(SearchRow /*row*/) const { return true; }
};

class SearchProvider : public ISearchProvider {
public:
    std::vector<std::shared_ptr<SearchTab>> Tabs;

    int NumTabs() const override { return int(Tabs.size()); }
    SearchTab& GetTab(int tabIndex) override { return *Tabs.at(tabIndex); }
    SearchResultsTab& SearchResults() override { return _searchResults; }
    /// Loads every tab.
    SearchItems Items() override;
    /// A wait wheel for the "find more" row while the external source searches.
    Control* GetCustomIcon(const SearchItem& item) override;

private:
    SearchResultsTab _searchResults{
        [this](const std::string& text, SearchItems& result) { FilterItems(text, result); }};
};

} // namespace Orvane::Interface
