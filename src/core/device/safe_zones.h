/// The margins that keep the interface clear of notches and rounded corners.
#pragma once

namespace Orvane {

/// In pixels.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const Insets&) const = default;
};

namespace SafeZones {

/// The device's own insets, scaled by how much of the reference phone's the design reserves.
Insets GetInterfaceSafeZoneInsets();

Insets GetEngineSafeZoneInsets();
inline Insets GetNativeSafeZoneInsets() {
    return GetEngineSafeZoneInsets();
}

bool IsPortrait();
/// What the design reserves on the reference phone, and that phone's own insets, in the present orientation.
Insets DesignInsets();
Insets IPhoneXInsets();

} // namespace SafeZones
} // namespace Orvane
