/*
 * Makes up to three parts from templates and fits the centre between the sides at each layout.
 * ForceInit notes the centre's own borders before OnLayout overwrites them. Without that, each
 * pass would add the side widths to the last result.
 */
#include "ui/controls/navigation_bar.h"

#include "core/utils/scene_utils.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

void NavigationBar::ForceInit() {
    if (std::exchange(_initDone, true))
        return;
    for (const auto& [name, part] :
         {std::pair{&leftObject, &LeftControl}, {&centerObject, &CenterControl}, {&rightObject, &RightControl}})
        if (!name->empty())
            *part = &Utils::CreateComponent<Control>(*name, &Object());
    if (CenterControl) {
        _centerLeft = CenterControl->BorderMin.x;
        _centerRight = CenterControl->BorderMax.x;
    }
    Object().SetLayerRecursively(Object().Layer());
}

float NavigationBar::PlaceSide(Control* part, anchor side) const {
    if (!part)
        return 0;
    part->Anchor[0] = side;
    const float border = side == MIN_SIDE ? part->BorderMin.x : part->BorderMax.x;
    // Goes through pixels, because a part's PixelScale may differ from the bar's.
    return (part->GetSufficientSize(true, true).x + border) * part->PixelScale() / PixelScale();
}

void NavigationBar::OnLayout() {
    float left = PlaceSide(LeftControl, MIN_SIDE) + _centerLeft;
    float right = PlaceSide(RightControl, MAX_SIDE) + _centerRight;
    if (!CenterControl)
        return;
    // Equal borders keep a text centred on the bar: 40 and 70 become 70 and 70.
    if (dynamic_cast<SpriteText*>(CenterControl.Get()))
        left = right = std::max(left, right);
    CenterControl->Anchor[0] = BOTH_SIDE;
    CenterControl->BorderMin.x = left;
    CenterControl->BorderMax.x = right;
}

} // namespace Orvane::Interface
