/*
 * Connects a page's bars, edit field and list to the tab that it shows. OnCreate finds the
 * controls by name and each may be missing, hence the null checks. SetTab then switches the list
 * and the bars to a tab, and the tab's Loaded event leads back to OnTabUpdated whenever its
 * content changes.
 */
#include "ui/search/search_tab_view.h"

#include "core/device/orientation.h"
#include "core/device/safe_zones.h"
#include "core/localization/localization.h"

namespace Orvane::Interface {

void SearchTabView::OnCreate() {
    _editBar = GetChildRecursively<Control>("EditBar");
    _navigationBar = GetChildRecursively<Control>("NavigationBar");
    _editText = _editBar ? _editBar->GetChildRecursively<EditText>("EditField") : nullptr;
    _wheel = _navigationBar ? _navigationBar->GetChild<Control>("NavigationWaitWheel") : nullptr;
    // A bar set beforehand wins, then the page's own child, then one beside the page under its
    // parent.
    for (const Control* owner : {static_cast<Control*>(this), GetParent()})
        if (!tabBar && owner)
            tabBar = owner->GetChild<Control>("TabBar");

    if (_editText)
        _editText->OnTextChanged.Connect(
            *this, [this](EditText& who, const std::string& text) { OnSearchTextChanged.Raise(who, text); });
    for (const Control* bar : {_editBar, _navigationBar})
        if (auto* back = bar ? bar->GetChild<Button>("BackButton") : nullptr)
            back->OnButtonClick.Replace(*this, [this, bar](Button&) { HandleBackButton(bar == _editBar); });
    if (Orientation* orientation = Orientation::Instance())
        orientation->OrientationChanged.Connect(*this, [this] { UpdateListInset(ShowsTabBar()); });
}

void SearchTabView::SetTab(SearchTab& tab) {
    if (&tab == Tab())
        return;
    _shownTab = List().Tab = &tab;
    // Connected before Load, so that a tab which fills at once already reaches OnTabUpdated. One
    // that had loaded earlier raises nothing there, which is why ResetContent follows at the end.
    _tabLoaded = tab.Loaded.Connect([this] { OnTabUpdated(); });
    List().ResetContent();
    tab.Load();
    if (_navigationBar) {
        _navigationBar->SetActive(!tab.IsSearchable);
        if (auto* title = _navigationBar->GetChildRecursively<SpriteText>("Title"))
            title->SetText(Localization::Localize(tab.Title));
    }
    for (Control* bar : {tabBar, _editBar})
        if (bar)
            bar->SetActive(tab.IsSearchable);
    UpdateListInset(ShowsTabBar());
    ResetContent();
}

void SearchTabView::SetIsEditable(bool editable) const {
    if (_editText)
        _editText->SetVisibility(editable && _editText->IsActiveAndEnabled());
}

// Both borders move by the same amount, so the width stays: a shift of 320 gives 320 and -320.
void SearchTabView::SetShift(float shift) {
    BorderMin.x = shift;
    BorderMax.x = -shift;
}

void SearchTabView::ResetContent() {
    List().ResetContent();
    List().ScrollToItem(0, 0, false);
    Layout(GetParent());
}

// Unlike ResetContent, it does not ask the list to scroll to its first row.
void SearchTabView::OnTabUpdated() {
    List().ResetContent();
    Layout(GetParent());
}

void SearchTabView::UpdateListInset(bool enabled) {
    const Control* cover = safeZoneControl ? safeZoneControl : tabBar;
    // Counts the cover just when it is anchored to the bottom. The safe zone is divided by the
    // scale to match design units: a bar of 50 with a safe zone of 68 at scale 2 gives 50 + 34 =
    // 84.
    const float inset = enabled && cover && cover->Anchor[1] == MIN_SIDE ? cover->DesignSize.y : 0;
    List().maxInset = inset + SafeZones::GetInterfaceSafeZoneInsets().bottom / List().PixelScale();
}

void SearchTabView::HandleBackButton(bool ofEditBar) {
    // The first press clears the typed text, and a press with the field empty leaves the page.
    // Text that is not empty implies that the edit field exists.
    if (ofEditBar && !SearchText().empty())
        _editText->SetText("");
    else
        OnBackButton.Raise();
}

void SearchTabView::Update() {
    if (_wheel)
        _wheel->SetActive(_shownTab && !_shownTab->IsSearchable && !_shownTab->HasLoaded());
}

} // namespace Orvane::Interface
