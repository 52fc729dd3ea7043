/// The Milky Way's plan: a barred spiral with four trailing arms, after Vallee, AJ 135, 1301 (2008).
///
/// Seen from the Sun, -X points to the galactic centre and Y to the north. Azimuths are radians at the centre, from the
/// direction of the Sun, the way the galaxy turns. Lengths are light-years.
#pragma once

#include "engine/base/vector.h"

namespace Bake::GalaxyShape {

inline constexpr float DISC_RADIUS = 50000;
inline constexpr float BAR_HALF_LENGTH = 11000;
inline constexpr float BAR_AZIMUTH = 28 * Engine::Mathf::DEG_TO_RAD;
inline constexpr float ARM_PITCH = 13 * Engine::Mathf::DEG_TO_RAD;

/// From the centre.
inline Engine::Vector3 InPlane(float radius, float azimuth) {
    return {radius * std::cos(azimuth), 0, -radius * std::sin(azimuth)};
}

/// Of a strong arm. The other one lies half a turn away, and the two weak ones between them.
inline float ArmAzimuth(float radius) {
    return BAR_AZIMUTH - std::log(radius / BAR_HALF_LENGTH) / std::tan(ARM_PITCH);
}

} // namespace Bake::GalaxyShape
