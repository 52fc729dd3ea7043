/*
 * Puts a title bar and a content control together as one page and passes the menu's calls on to
 * whichever of them can answer. Init must come first, as it sets both. The bar's parts are looked
 * up by name and the content by its type, so a call that finds no matching part does nothing.
 */
#include "interface/menu/new_menu_tab.h"

#include "interface/menu/menu_builder.h"
#include "interface/menu/new_menu_list.h"
#include "ui/builder.h"
#include "ui/controls/edit_text.h"
#include "ui/web/web_view.h"

namespace Orvane::Interface::Menu {

// A given bar is used in any case; the standard one is built only if none is given and it is asked
// for. The content starts below the bar's design height, or at the top without a bar.
void NewMenuTab::Init(Control& content, NavigationBar* bar, bool createDefaultBar) {
    _content = &content;
    _bar = !bar && createDefaultBar ? &MenuBuilder::Create<NavigationBar>("TitleBar") : bar;
    content.Object().SetName("Content");
    content.Object().SetParent(&Object(), Engine::Keep::Local);
    Node(content).FillX().FillY(_bar ? _bar->DesignSize.y : 0, 0);
    if (_bar) {
        _bar->Object().SetParent(&Object(), Engine::Keep::Local);
        _bar->ForceInit();
        // A sliding page must not be seen beside the panel.
        Node(*_bar).OnLayer(BAR_LAYER);
    }
    UIUtils::ChangeStyleRecursively(Object());
}

void NewMenuTab::SetTitle(std::string_view title) const {
    if (auto* label = InBar<SpriteText>("Title"))
        label->SetText(title);
}

// Opposite signs move both edges the same way, so the page keeps its width: a shift of 100 moves
// left and right edge by 100.
void NewMenuTab::SetShift(float shift) {
    BorderMin.x = shift;
    BorderMax.x = -shift;
}

void NewMenuTab::SetBackAction(const std::function<void()>& action) {
    if (auto* button = InBar<Button>("BackButton")) {
        button->SetActive(bool(action));
        // The closure holds a copy of the action, so the caller's function need not live on. With
        // an empty action the button is inactive.
        button->OnButtonClick.Replace(*this, [action](Button&) { action(); });
    }
}

void NewMenuTab::SetEditTextVisibility(bool isVisible) const {
    if (auto* field = InBar<EditText>("EditField"))
        field->SetVisibility(isVisible);
}

// Each opening rebuilds the list and empties the search field, so no earlier search text remains.
void NewMenuTab::Open() const {
    SetEditTextVisibility(true);
    if (auto* page = ContentAs<WebView>())
        page->SetVisibility(true);
    ResetContent();
    if (auto* field = InBar<EditText>("EditField")) {
        field->SetText("");
        field->ReturnKey = EditText::ReturnKeyType::Search;
    }
}

void NewMenuTab::Close() const {
    SetEditTextVisibility(false);
    if (const auto* list = ContentAs<NewMenuList>())
        list->Close();
}

// A NewMenuList passes both tests: its rows are rebuilt first, then its items are opened. Any
// other list is only rebuilt.
void NewMenuTab::ResetContent() const {
    if (auto* list = ContentAs<ListControl>())
        list->ResetContent();
    if (const auto* list = ContentAs<NewMenuList>())
        list->Open();
}

// Rows are counted within the first section.
void NewMenuTab::ScrollToRow(int row) const {
    if (auto* list = ContentAs<ListControl>())
        list->ScrollToItem(0, row, true);
}

} // namespace Orvane::Interface::Menu
