/*
 * Feeds a scrolling list from the provider of the AtlasView on its parent object, and turns taps
 * into calls on that page. CreateItem takes a row from the cache of its kind or builds one, then
 * binds it to its section and index; WillItemDestroy puts it back when it leaves the list. Taps
 * are dropped during a slide, and the row is checked again first, because the provider may have
 * changed since the row was bound.
 */
#include "views/atlas/atlas_list.h"

#include "core/device/orientation.h"
#include "core/device/safe_zones.h"
#include "core/utils/scene_utils.h"
#include "ui/builder.h"
#include "ui/text/sprite_text.h"
#include "views/atlas/atlas_view.h"

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

// Names both the button template and the child made from it. WillItemDestroy tells a category row
// from a feature row by that child.
constexpr const char* CHEVRON = "ChildButton";
/// In points: the room that the chevron takes at a category's end.
constexpr float CHEVRON_ROOM = 35;

} // namespace

void AtlasList::OnCreate() {
    ListControl::OnCreate();
    if (Orientation* orientation = Orientation::Instance())
        orientation->OrientationChanged.Connect(*this, [this] { OrientationChanged(); });
    OrientationChanged();
}

// The last row stays clear of the screen's rounded corners and the home bar.
void AtlasList::OrientationChanged() {
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
}

AtlasView& AtlasList::View() {
    if (!_atlasView)
        _atlasView = Object().Parent()->GetComponent<AtlasView>();
    return *_atlasView;
}

int AtlasList::ItemCount(int section) {
    return View().Provider().GetItemsCount(section);
}

Control* AtlasList::CreateItem(int section, int index) {
    if (!View().Provider().HasRow(section, index))
        return nullptr;
    const AtlasItem item = View().Provider().GetAtlasItem(section, index);
    auto& cache = item.IsGroup ? _itemCacheButtonChild : _itemCacheButtonNo;
    Button* row = nullptr;
    if (cache.empty()) {
        row = &Utils::CreateComponent<Button>(ITEM_TEMPLATE, &Object());
        if (item.IsGroup) {
            auto& chevron =
                Utils::CreateComponent<Button>(std::string("Prefabs/Interface/Buttons/") + CHEVRON, &row->Object());
            chevron.Object().SetName(CHEVRON);
        }
    } else {
        row = cache.front();
        cache.erase(cache.begin());
    }
    // Replace, because a reused row still carries the handlers of its last place, with the section
    // and index captured then.
    if (item.IsGroup)
        row->GetChild<Button>(CHEVRON)->OnButtonClick.Replace(
            *this, [=, this](Button&) { OnItemDetailButtonClick(section, index); });
    row->OnButtonClick.Replace(*this, [=, this](Button&) { OnItemClick(section, index); });

    SpriteText& title = *row->GetChild<SpriteText>("title");
    title.SetText(item.Title);
    title.BorderMax.x = item.IsGroup ? CHEVRON_ROOM : MARGIN;
    title.colorTag = "PanelContentInterface";
    UIUtils::ColorizeRecursively(row->Object());
    return row;
}

bool AtlasList::WillItemDestroy(Control& control, int /*section*/, int /*index*/) {
    auto& cache = control.GetChild<Button>(CHEVRON) ? _itemCacheButtonChild : _itemCacheButtonNo;
    // Rows destroyed while cached leave empty handles, which must not use up the places.
    std::erase_if(cache, [](const Engine::Handle<Button>& row) { return !row; });
    // With five live rows of this kind kept, a sixth returns true and the list destroys it.
    if (cache.size() >= MAX_CACHED_ROWS)
        return true;
    cache.emplace_back(&dynamic_cast<Button&>(control));
    return false;
}

void AtlasList::OnItemClick(int section, int index) {
    if (View().IsProcessingAnimation())
        return;
    AtlasProvider& provider = View().Provider();
    if (!provider.HasRow(section, index))
        return;
    if (provider.ShouldOpenGroup(section, index))
        return OnItemDetailButtonClick(section, index);
    // Read before the selection and the event, so that neither can change which feature is
    // reported.
    const int feature = provider.FeatureIndex(section, index);
    provider.SelectItem(section, index);
    View().FeatureChosen.Raise(feature);
}

void AtlasList::OnItemDetailButtonClick(int section, int index) {
    if (!View().IsProcessingAnimation() && View().Provider().HasRow(section, index))
        View().OpenGroup(section, index);
}

} // namespace Orvane::Skyloom
