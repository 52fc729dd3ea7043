/*
 * Turns the engine's safe area into edge margins and rescales them to the design's proportions.
 */
#include "core/device/safe_zones.h"

#include "core/device/device.h"
#include "engine/host/screen.h"

namespace Orvane::SafeZones {

Insets GetInterfaceSafeZoneInsets() {
    const Insets design = DesignInsets(), reference = IPhoneXInsets(), native = GetNativeSafeZoneInsets();
    const auto scaled = [&](float Insets::*side) {
        // The reference has zero sides, such as left and right in portrait, which must not divide.
        // A native portrait top of 88 gives 36 * 88 / 44 = 72.
        return reference.*side == 0 ? 0 : design.*side * native.*side / reference.*side;
    };
    return {scaled(&Insets::left), scaled(&Insets::right), scaled(&Insets::top), scaled(&Insets::bottom)};
}

Insets GetEngineSafeZoneInsets() {
    const Engine::Rect area = Engine::Screen::SafeArea();
    const Engine::Vector2 size = Engine::Screen::Size();
    // The area's y counts from the bottom edge, so the top margin is what remains above YMax.
    return {.left = area.x, .right = size.x - area.XMax(), .top = size.y - area.YMax(), .bottom = area.y};
}

bool IsPortrait() {
    return Device::IsPortrait();
}

Insets DesignInsets() {
    return IsPortrait() ? Insets{.top = 36, .bottom = 28} : Insets{.left = 36, .right = 36, .bottom = 21};
}

Insets IPhoneXInsets() {
    return IsPortrait() ? Insets{.top = 44, .bottom = 34} : Insets{.left = 44, .right = 44, .bottom = 21};
}

} // namespace Orvane::SafeZones
