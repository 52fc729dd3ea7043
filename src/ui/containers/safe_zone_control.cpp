#include "ui/containers/safe_zone_control.h"

#include "core/device/safe_zones.h"
#include "engine/host/screen.h"

namespace Orvane::Interface {

std::optional<bool> SafeZoneControl::ToNullableBool(ForcedState state) {
    return state == ForcedState::NotForced ? std::nullopt : std::optional(state == ForcedState::ForcedEnabled);
}

void SafeZoneControl::Layout(const Control* parent) {
    if (parent)
        UpdateBorders(*parent);
    Control::Layout(parent);
}

void SafeZoneControl::UpdateBorders(const Control& parent) {
    constexpr float TOLERANCE = 0.01f;
    const Engine::Rect area = Engine::Rect::Around(parent.position + Engine::Screen::Size() / 2, parent.GetSize());
    const Vector2 beyond = Engine::Screen::Size() - area.Position() - area.Size();
    const auto border = [&](ForcedState forced, anchor own, anchor side, float gap, float inset) {
        const bool automatic = Automatic && (own == BOTH_SIDE || own == side) && gap <= TOLERANCE;
        return ToNullableBool(forced).value_or(automatic) ? inset / PixelScale() : 0;
    };
    const Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    BorderMin = {border(ForcedLeftSafeZone, Anchor[0], MIN_SIDE, area.x, insets.left),
                 border(ForcedBottomSafeZone, Anchor[1], MIN_SIDE, area.y, insets.bottom)};
    BorderMax = {border(ForcedRightSafeZone, Anchor[0], MAX_SIDE, beyond.x, insets.right),
                 border(ForcedTopSafeZone, Anchor[1], MAX_SIDE, beyond.y, insets.top)};
}

void SpaceSafeZoneControl::UpdateBorders(const Control& parent) {
    SafeZoneControl::UpdateBorders(parent);
    if (BorderMax.y == 0)
        BorderMax.y = BorderMin.y;
}

} // namespace Orvane::Interface
