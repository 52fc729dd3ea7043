/*
 * Keeps the menu's pages and slides between them. Pages are built when first opened and kept by
 * name in `_tabs`, while `_stack` holds the path from the root to the current page. OpenItem
 * pushes and OnBackButton pops before calling Slide, because Shift takes the top of the stack as
 * the entering page. `_leaving` is set only while a slide runs; Update moves both pages until
 * EndSlide hides the old one.
 */
#include "interface/menu/new_menu_view.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "interface/menu/menu_utils.h"
#include "interface/menu/new_menu_list.h"
#include "ui/builder.h"
#include "ui/containers/clipping_panel.h"

namespace Orvane::Interface::Menu {
namespace {

constexpr float SLIDE_SECONDS = 0.25f;

} // namespace

// The controller and the description must be set first, as opening the root page reads both.
void NewMenuView::Init(IMenuController& controller, JsonMenuDescription description) {
    _controller = &controller;
    _description = std::move(description);
    OpenItem(std::string(ROOT_PAGE), {}, true, controller.UseDefaultRootTitleBar());
}

void NewMenuView::OpenItem(const std::string& itemName, std::string_view title, bool immediately,
                           bool createDefaultBar) {
    // A slide still running is finished first, so that at most two pages are ever in motion.
    EndSlide();
    NewMenuTab* page = FindOrBuildPage(itemName, createDefaultBar);
    NewMenuTab* leaving = CurrentTab();
    if (!page || page == leaving)
        return;
    // Set at each opening, since a page that is already built may be opened under another title.
    page->SetTitle(MenuUtils::Localize(title.empty() ? itemName : title));
    _stack.emplace_back(page);
    Slide(leaving, *page, -1, immediately);
}

// The page starts hidden and is activated by Slide.
NewMenuTab& NewMenuView::AddChild(const std::string& name, Control& content, NavigationBar* titleBar,
                                  bool createDefaultBar) {
    NewMenuTab& page = Add<NewMenuTab>(*GetChild<Control>("Pages"), name).Fill().Hidden();
    page.Init(content, titleBar, createDefaultBar);
    page.SetBackAction([this] { OnBackButton(); });
    if (auto* list = dynamic_cast<ListControl*>(&content))
        list->clippingPanel = GetChildRecursively<ClippingPanel>("ListClippingPanel");
    _tabs[name] = &page;
    return page;
}

void NewMenuView::OnBackButton() {
    if (_controller)
        _controller->PlayClick();
    EndSlide();
    // On the root page there is nothing to go back to, so the whole panel closes.
    if (_stack.size() < 2) {
        Close();
        return;
    }
    NewMenuTab* leaving = CurrentTab();
    _stack.pop_back();
    Slide(leaving, *CurrentTab(), 1, false);
}

void NewMenuView::ResetContent() const {
    if (const NewMenuTab* page = CurrentTab())
        page->ResetContent();
}

void NewMenuView::ScrollToRow(int row) const {
    if (const NewMenuTab* page = CurrentTab())
        page->ScrollToRow(row);
}

void NewMenuView::Update() {
    Panel::Update();
    if (!_leaving)
        return;
    Shift(_slide.Update(Engine::Time::DeltaTime()));
    if (_slide.Progress() == 1)
        EndSlide();
}

void NewMenuView::WillOpen() {
    Panel::WillOpen();
    if (const NewMenuTab* page = CurrentTab())
        page->Open();
}

// The stack is left as it is, so WillOpen shows the same page again next time.
void NewMenuView::DidClose() {
    EndSlide();
    if (const NewMenuTab* page = CurrentTab())
        page->Close();
    Panel::DidClose();
}

// If building throws, `page` stays null and nothing enters `_tabs`: OpenItem keeps the current
// page, and a later call tries again. `createDefaultBar` matters only at the first build.
NewMenuTab* NewMenuView::FindOrBuildPage(const std::string& name, bool createDefaultBar) {
    if (const auto built = _tabs.find(name); built != _tabs.end())
        return built->second;
    NewMenuTab* page = nullptr;
    Engine::Log::Guarded("Cannot open the menu page " + name,
                         [&] { page = &AddChild(name, CreateList(name), nullptr, createDefaultBar); });
    return page;
}

Control& NewMenuView::CreateList(const std::string& name) {
    ListDescription page = _description->CreatePage(name);
    NewMenuList& list = AddList<NewMenuList>(*this, name);
    list.discreteMagnet = !JsonMenuDescription::IsProvided(name);
    // The list is already in the scene but belongs to no page yet, so it must be destroyed here if
    // its items fail.
    try {
        list.Init(std::move(page), *_controller);
    } catch (...) {
        list.Object().DestroyImmediate();
        throw;
    }
    return list;
}

void NewMenuView::Slide(NewMenuTab* leaving, NewMenuTab& entering, float direction, bool immediately) {
    if (leaving)
        leaving->Close();
    _leaving = leaving;
    _direction = direction;
    _slide.StartAnimation(1, 0, MathLib::Curve::NonLinear, SLIDE_SECONDS);
    // Places the entering page beside the panel before it is activated. The first page has no page
    // to replace and appears in place.
    if (leaving)
        Shift(0);
    entering.Object().SetActive(true);
    entering.Open();
    if (immediately)
        EndSlide();
}

// With a width of 320 and direction -1, progress 0.25 puts the leaving page at -80 and the
// entering one at 240; at 1 they stand at -320 and 0. Direction 1 mirrors this for going back.
void NewMenuView::Shift(float progress) const {
    const float width = GetSize(true).x;
    _leaving->SetShift(_direction * progress * width);
    CurrentTab()->SetShift(_direction * (progress - 1) * width);
}

// Does nothing when no slide runs, so callers need not check.
void NewMenuView::EndSlide() {
    if (!_leaving)
        return;
    Shift(1);
    std::exchange(_leaving, nullptr)->SetActive(false);
}

} // namespace Orvane::Interface::Menu
