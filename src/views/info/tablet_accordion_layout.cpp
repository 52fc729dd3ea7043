#include "views/info/tablet_accordion_layout.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "views/info/gallery_h_list.h"
#include "views/info/info_provider.h"

#include <algorithm>

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

/// Where the fact strip begins and ends, from the left and right edges, in points: right of the accordion.
constexpr float FACT_LEFT = 301, FACT_RIGHT = 1;

} // namespace

GalleryList* TabletAccordionLayout::Thumbnails() const {
    return _parts.galleryHList.Get();
}

void TabletAccordionLayout::Init() {
    _parts.galleryScroller->Object().SetActive(false);
}

void TabletAccordionLayout::AdoptAtlas(Control& atlas) {
    // Each layout of the menu gives it its top and its height.
    atlas.Anchor = {BOTH_SIDE, MAX_SIDE};
    atlas.BorderMin = atlas.BorderMax = {};
    Engine::Log::Info("AtlasView set active false");
    atlas.Object().SetActive(false);
}

void TabletAccordionLayout::Layout(Engine::Vector2 /*size*/, float progress, std::string_view selected) {
    Control& accordion = *_parts.accordionView;
    Control& strip = *_parts.galleryScroller;
    accordion.BorderMin.x = (progress - 1) * accordion.DesignSize.x;
    strip.BorderMin.y = (progress - 1) * strip.DesignSize.y;
    // The accordion stands on the strip.
    accordion.BorderMin.y = strip.Object().ActiveSelf() ? strip.BorderMin.y + strip.DesignSize.y : 0;
    if (_switchAnimation.Processing())
        _switchAnimation.Update(Engine::Time::DeltaTime());
    LayOutMenu(selected);
}

void TabletAccordionLayout::LayOutMenu(std::string_view selected) {
    // The opening and the closing page share the height that the headers leave.
    const float height = _parts.accordionView->GetSize(true).y;
    const int free = int(std::max(height - MENU_HEADER_HEIGHT * float(Buttons().size()), 0.0f));
    const int opening = int(_switchAnimation.Current() * float(free));
    const int closing = free - opening;
    float offset = 0;
    for (const auto& [place, button] : Buttons()) {
        if (!button)
            continue;
        button->BorderMax.y = offset;
        offset += MENU_HEADER_HEIGHT;
        const std::string& name = button->Object().Name();
        if (name == selected && _controlSelected) {
            _controlSelected->BorderMax.y = offset;
            _controlSelected->DesignSize.y = float(opening);
            offset += float(opening);
        } else if (name == _prevItem && _controlUnselected) {
            _controlUnselected->BorderMax.y = offset;
            _controlUnselected->DesignSize.y = float(closing);
            offset += float(closing);
        }
    }
}

// The fact strip hangs below the bar, across everything right of the accordion.
InfoLayout::Edges TabletAccordionLayout::Covered(float barHeight, float factHeight, bool gallery) const {
    return {.left = _parts.accordionView->DesignSize.x,
            .bottom = gallery ? _parts.galleryScroller->DesignSize.y : 0,
            .top = barHeight + factHeight};
}

void TabletAccordionLayout::PlaceFacts(Control& facts, const Control& navigationBar, float progress) const {
    // Just below the navigation bar, moving up out of view as the panel closes.
    const float bar = navigationBar.GetSize(true).y;
    facts.Anchor = {BOTH_SIDE, MAX_SIDE};
    facts.BorderMin.x = FACT_LEFT;
    facts.BorderMax.x = FACT_RIGHT;
    facts.BorderMax.y = (progress - 1) * (facts.DesignSize.y + bar) + bar;
}

void TabletAccordionLayout::SetSelectedControl(Control* control) {
    _controlUnselected = _controlSelected;
    _controlSelected = control;
}

void TabletAccordionLayout::Choose(const std::string& /*name*/, std::string_view previous, Control* page) {
    _prevItem = previous;
    _switchAnimation.OnFinish = [this] {
        Engine::Log::Info("Switch animation finished");
        _prevItem.clear();
        if (_controlUnselected && _controlUnselected != _controlSelected)
            _controlUnselected->Object().SetActive(false);
    };
    // The first choice after opening is shown at once.
    const bool animated = !_prevItem.empty();
    SetSelectedControl(page);
    if (page)
        page->Object().SetActive(true);
    _switchAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animated ? ANIMATION_DURATION : 0);
}

bool TabletAccordionLayout::ShowGallery(bool any) {
    const float height = InfoProvider::ThumbSize().y + 6;
    _parts.galleryScroller->DesignSize.y = height;
    _parts.galleryScroller->Object().SetActive(any);
    _parts.accordionView->BorderMin.y = any ? height : 0;
    return false;
}

} // namespace Orvane::Skyloom
