/*
 * Feeds a scrolling list with the items of one page and works out how much height they need. Init
 * hands over the page; from then on the list asks for counts, spaces, headers and rows by section
 * and index. Before an item is measured or shown, Refreshed passes it the controller's present
 * answers on whether it is enabled and visible. One row may ask for the remaining height by a
 * negative space.
 */
#include "interface/menu/new_menu_list.h"

#include "core/device/safe_zones.h"
#include "engine/base/strings.h"
#include "interface/menu/menu_builder.h"
#include "interface/menu/menu_utils.h"
#include "ui/lists/list_item.h"
#include "ui/style/ui_utils.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface::Menu {
namespace {

/// In points.
constexpr float HEADER_HEIGHT = 28;
// The least height of a row that fills what is left, used when the other rows need the whole
// window.
constexpr float MIN_REMAINING_HEIGHT = 48;

} // namespace

// The items are initialised before the page is stored, so the list still has no sections if one of
// them throws. Moving the page moves only pointers, and the items stay where they are.
void NewMenuList::Init(ListDescription page, IMenuController& controller) {
    _controller = &controller;
    controller.OrientationChanged.Connect(*this, [this] { UpdateScrollability(); });
    for (const SectionDescription& section : page)
        for (const auto& item : section.Items)
            item->Init(controller, *this);
    _sections = std::move(page);
}

void NewMenuList::Open() const {
    ForEachItem(&IMenuItem::Open);
}

void NewMenuList::Close() const {
    ForEachItem(&IMenuItem::Close);
}

// Decides about the header alone. The rows of a section without a visible header are still shown,
// each by its own name.
bool NewMenuList::IsSectionVisible(int section) const {
    const std::string& name = _sections[section].Name;
    return !name.empty() && _controller->IsItemVisible(name);
}

// A filling row counts with its minimum. A header of 28, two rows of 50 and a filling row give 28
// + 100 + 48 = 176.
float NewMenuList::Height() {
    float height = 0;
    for (int section = 0; section < SectionCount(); ++section) {
        height += GetHeaderSpace(section);
        for (int index = 0; index < ItemCount(section); ++index) {
            const float space = Refreshed(section, index).Space();
            height += space >= 0 ? space : MIN_REMAINING_HEIGHT;
        }
    }
    return height;
}

float NewMenuList::SpaceLeft() {
    return std::floor(InsetedSize()) - Height();
}

void NewMenuList::UpdateScrollability() {
    ScrollToPos(0, false);
    SimpleResetContent();
}

Control* NewMenuList::CreateHeader(int section) {
    if (!IsSectionVisible(section))
        return nullptr;
    Control& header = MenuBuilder::Create("Header");
    // The app's name is put in after localization, so that a translated header may contain the
    // placeholder.
    header.GetChildRecursively<SpriteText>("title")->SetText(Engine::Strings::ReplaceAll(
        MenuUtils::Localize(_sections[section].Name), "%%APP_NAME%%", MenuUtils::PRODUCT_NAME));
    UIUtils::ChangeStyleRecursively(header.Object());
    return &header;
}

Control* NewMenuList::CreateItem(int section, int index) {
    IMenuItem& item = Refreshed(section, index);
    if (!item.IsVisible())
        return nullptr;
    Control& control = item.GetControl();
    // The controller's answer on the separator comes first; without one, every row but the last of
    // its section gets it.
    if (auto* row = dynamic_cast<ListItem*>(&control))
        row->SetHasSeparator(_controller->ItemHasSeparator(item.Name()).value_or(!IsLastItemInSection(section, index)));
    item.Update();
    UIUtils::ChangeStyleRecursively(control.Object());
    return &control;
}

float NewMenuList::GetHeaderSpace(int section) {
    const float wanted = _controller->DefaultSectionHeaderHeight();
    return !IsSectionVisible(section) ? 0 : wanted > 0 ? wanted : HEADER_HEIGHT;
}

// In a window of 400 points with rows that need 176, SpaceLeft is 224 and the filling row gets 48
// + 224 = 272, so the page ends exactly at the bottom. This works out for one such row in a page.
float NewMenuList::GetItemSpace(int section, int index) {
    const float space = Refreshed(section, index).Space();
    return space >= 0 ? space : MIN_REMAINING_HEIGHT + std::max(SpaceLeft(), 0.0f);
}

void NewMenuList::Update() {
    ListControl::Update();
    ForEachItem(&IMenuItem::Update);
}

// Text rows wrap to the list's width, and the last row may fill its height. A slide changes neither by a whole pixel.
void NewMenuList::OnLayout() {
    if (Vector2::Distance(size, _measuredSize) >= 0.5f) {
        _measuredSize = size;
        // Divided by the pixel scale to match the list's own units.
        maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
        SimpleResetContent();
    }
    ListControl::OnLayout();
}

IMenuItem& NewMenuList::Refreshed(int section, int index) const {
    IMenuItem& item = GetMenuItem(section, index);
    item.SetIsEnabled(_controller->IsItemEnabled(item.Name()));
    item.SetIsVisible(_controller->IsItemVisible(item.Name()));
    return item;
}

// Takes in hidden items and those scrolled out of view.
void NewMenuList::ForEachItem(void (IMenuItem::*action)()) const {
    for (const SectionDescription& section : _sections)
        for (const auto& item : section.Items)
            (*item.*action)();
}

} // namespace Orvane::Interface::Menu
