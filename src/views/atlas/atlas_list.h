/// One of the atlas page's two lists: the categories or the search results, or the features of the open category.
/// Up to five hidden rows of each kind, with and without the chevron, wait for reuse.
#pragma once

#include "ui/controls/button.h"
#include "ui/lists/list_control.h"
#include "views/atlas/atlas_provider.h"

namespace Orvane::Skyloom {

class AtlasView;

class AtlasList final : public Interface::ListControl {
public:
    static constexpr const char* ITEM_TEMPLATE = "Prefabs/Interface/AtlasItem";
    /// In points.
    static constexpr float ROW_HEIGHT = 56;
    static constexpr std::size_t MAX_CACHED_ROWS = 5;

    int ItemCount(int section) override;
    float GetItemSpace(int /*section*/, int /*index*/) override { return ROW_HEIGHT; }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& control, int section, int index) override;
    void OnItemClick(int section, int index) override;
    void OnItemDetailButtonClick(int section, int index);

    /// For tests: the hidden rows kept without and with the chevron.
    std::size_t CachedRows(bool withChevron) const {
        return (withChevron ? _itemCacheButtonChild : _itemCacheButtonNo).size();
    }

private:
    void OnCreate() override;
    void OrientationChanged();
    /// The page may lay the list out before the list's own creation hook has run.
    AtlasView& View();

    Engine::Handle<AtlasView> _atlasView;
    std::vector<Engine::Handle<Interface::Button>> _itemCacheButtonNo, _itemCacheButtonChild;
};

} // namespace Orvane::Skyloom
