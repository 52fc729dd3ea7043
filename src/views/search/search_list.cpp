/*
 * Builds the rows of a search list from what the provider answers for the current tab, and turns
 * clicks into either a pick or a wish to open a group. A row scrolled away goes to the spares of
 * its kind through WillItemDestroy, and TakeRow hands it out again before making a new one.
 */
#include "views/search/search_list.h"

#include "core/utils/scene_utils.h"
#include "ui/builder.h"

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

constexpr std::size_t MAX_SPARE_ROWS = 5;
// Indexed by RowKind, so the order must follow that enum.
constexpr std::array<std::string_view, 3> GROUP_BUTTONS{"", "ChildButton", "SatellitesButton"};

} // namespace

Control* SearchList::CreateItem(int section, int index) {
    const SearchItem item = searchProvider->GetSearchItem(tabIndex, index);
    const RowKind kind = !item.IsGroup ? Plain : item.IsSelectable ? PlanetWithMoons : Group;
    Button& row = TakeRow(kind);
    // A reused row still has the handler of its former index, so handlers are replaced, not added.
    row.OnButtonClick.Replace(*this, [=, this](Button&) { OnItemClick(section, index); });
    if (kind != Plain)
        row.GetChild<Button>(GROUP_BUTTONS[kind])->OnButtonClick.Replace(*this, [=, this](Button&) {
            GroupChosen.Raise(index);
        });

    row.GetChild<SpriteText>("title")->SetText(item.Title);
    Sprite& icon = *row.GetChild<Sprite>("icon");
    icon.SetActive(item.Icon != nullptr);
    if (item.Icon)
        icon.SetTexture(item.Icon);
    UIUtils::ColorizeRecursively(row.Object());
    return &row;
}

bool SearchList::WillItemDestroy(Control& control, int /*section*/, int /*index*/) {
    auto& spares = _spareRows[KindOf(control)];
    if (spares.size() >= MAX_SPARE_ROWS)
        return true;
    // Answering false keeps the row alive for TakeRow; beyond five spares of a kind, the list may
    // destroy it.
    spares.emplace_back(&dynamic_cast<Button&>(control));
    return false;
}

void SearchList::OnItemClick(int /*section*/, int index) {
    if (searchProvider->ShouldOpenGroup(tabIndex, index))
        GroupChosen.Raise(index);
    else
        searchProvider->SelectItem(tabIndex, index);
}

// The kind is not stored but read from the button a row carries, which is why TakeRow names the
// button after its template.
SearchList::RowKind SearchList::KindOf(const Control& row) {
    for (const RowKind kind : {Group, PlanetWithMoons})
        if (row.GetChild<Button>(GROUP_BUTTONS[kind]))
            return kind;
    return Plain;
}

Button& SearchList::TakeRow(RowKind kind) {
    if (auto& spares = _spareRows[kind]; !spares.empty()) {
        Button& row = *spares.back();
        spares.pop_back();
        return row;
    }
    auto& row = Utils::CreateComponent<Button>(ITEM_TEMPLATE, &Object());
    if (kind != Plain) {
        const std::string name(GROUP_BUTTONS[kind]);
        auto& button = Utils::CreateComponent<Button>("Prefabs/Interface/Buttons/" + name, &row.Object());
        button.Object().SetName(name);
        // The title ends where the button begins: the button's distance from the right edge plus
        // its width.
        row.GetChild<SpriteText>("title")->BorderMax.x = button.BorderMax.x + button.DesignSize.x;
    }
    return row;
}

} // namespace Orvane::Skyloom
