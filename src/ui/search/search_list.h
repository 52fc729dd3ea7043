/// Shows a tab of the search kit as rows, which all search lists recycle through one cache.
#pragma once

#include "ui/lists/list_control.h"
#include "ui/lists/list_item.h"
#include "ui/search/search_provider.h"

namespace Orvane::Interface {

class SearchList : public ListControl {
public:
    Handle<SearchTab> Tab;
    std::shared_ptr<ISearchProvider> searchProvider;
    /// Passed on in the provider's questions about rows.
    int tabIndex = 0;
    /// While it answers true, taps are ignored.
    std::function<bool()> IsBusy;
    /// With a group's tab.
    Event<SearchTab&> GroupOpened;

    int SectionCount() override { return Tab && searchProvider ? Tab->NumSections() : 0; }
    int ItemCount(int section) override { return (*Tab)[section].NumItems(); }
    float GetHeaderSpace(int section) override { return searchProvider->GetSectionSpace(section, *Tab); }
    float GetItemSpace(int section, int index) override {
        return searchProvider->GetItemSpace(*(*Tab)[section][index], *Tab);
    }
    Control* CreateHeader(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& control, int section, int index) override;
    void OnItemClick(int section, int index) override;
    void OnItemDetailButtonClick(int section, int index);

protected:
    void OnCreate() override;

private:
    ListItem& TakeRow(SearchRow place);
    /// Answers the sprite of a custom icon.
    Colored* SetIcon(ListItem& row, const SearchItem& item, SearchRow place) const;
    /// Null while taps are ignored, and for a row that is gone.
    SearchItemPtr Tapped(int section, int index);
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSearchListParts();

} // namespace Orvane::Interface
