/// The rows of one tab of the search index, of the open group, or of the typed text's results. A few rows of each kind
/// are kept for reuse.
#pragma once

#include "ui/controls/button.h"
#include "ui/lists/list_control.h"
#include "views/search/search_provider.h"

#include <array>

namespace Orvane::Skyloom {

class SearchList final : public Interface::ListControl {
public:
    static constexpr const char* ITEM_TEMPLATE = "Prefabs/Interface/Search/Item";
    /// In points.
    static constexpr float ROW_HEIGHT = 56;

    /// It must outlive the list.
    SearchProvider* searchProvider = nullptr;
    int tabIndex = SearchProvider::NO_TAB;
    /// With the row whose group the user wants to see.
    Engine::Event<int> GroupChosen;

    int ItemCount(int /*section*/) override { return searchProvider->GetItemsCount(tabIndex); }
    float GetItemSpace(int /*section*/, int /*index*/) override { return ROW_HEIGHT; }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& control, int section, int index) override;
    void OnItemClick(int section, int index) override;

private:
    /// By the button at a row's end.
    enum RowKind { Plain, Group, PlanetWithMoons, KindCount };

    static RowKind KindOf(const Control& row);
    Interface::Button& TakeRow(RowKind kind);

    std::array<std::vector<Engine::Handle<Interface::Button>>, KindCount> _spareRows;
};

} // namespace Orvane::Skyloom
