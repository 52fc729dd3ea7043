/// A page of the search kit's panel. Below it are its "List" and, each optional, an "EditBar" (with "EditField" and
/// "BackButton") and a "NavigationBar" (with "Title", "BackButton" and "NavigationWaitWheel").
#pragma once

#include "ui/controls/edit_text.h"
#include "ui/search/search_list.h"

namespace Orvane::Interface {

class SearchTabView : public Control {
public:
    /// When not set, the child "TabBar" of the page or of its parent.
    Handle<Control> tabBar;
    /// When set, the list keeps clear of it in place of the tab bar.
    Handle<Control> safeZoneControl;

    Event<> OnBackButton;
    Event<EditText&, const std::string&> OnSearchTextChanged;

    SearchList& List() const { return *Handle<SearchList>(GetChildRecursively<SearchList>("List")); }
    SearchTab* Tab() const { return List().Tab; }
    void SetTab(SearchTab& tab);
    std::string SearchText() const { return _editText ? _editText->GetText() : ""; }
    void SetIsEditable(bool editable) const;
    /// Moves the page sideways, in points.
    void SetShift(float shift);

    virtual void ResetContent();
    virtual void OnTabUpdated();
    /// With `enabled` the list ends above a tab bar at the bottom.
    virtual void UpdateListInset(bool enabled);

protected:
    void OnCreate() override;
    void Update() override;

private:
    bool ShowsTabBar() const { return tabBar && Tab() && Tab()->IsSearchable; }
    void HandleBackButton(bool ofEditBar);

    Handle<Control> _editBar, _navigationBar, _wheel;
    Handle<EditText> _editText;
    Handle<SearchTab> _shownTab;
    Engine::Connection _tabLoaded;
};

} // namespace Orvane::Interface
