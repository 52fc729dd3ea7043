/// What the device's quality level allows.
#pragma once

#include "core/device/device.h"
#include "engine/host/host.h"

namespace Orvane::FeaturesAvailability {

// Asks for the level at each call, so a new override counts from the next one; whoever keeps the
// answer has to listen to OnQualityChanged.
inline bool UseHighPerformanceStars() {
    return Device::Quality() > 2;
}
inline bool DrawEarthAtmosphere() {
    return Device::Quality() > 1;
}
inline bool AllowMaxSizeTextures() {
    return Device::Quality() > 2;
}
inline bool HiSurfaceCapable() {
    return Device::Quality() > 2;
}
/// The blur level; 0 is none.
inline int UseBlur() {
    const int quality = Device::Quality();
    // The result does not rise steadily with quality: levels up to 3 give 0, levels 4 and 5 give
    // 3, and from 6 up it is 2.
    return quality > 5 ? 2 : quality < 4 ? 0 : 3;
}
inline bool SupportVertexProgram() {
    return Engine::Host::Current().system->Facts().supportsVertexPrograms;
}

constexpr bool UseDetailedPlanetMeshes() {
    return true;
}
constexpr bool UseEarthGlossShader() {
    return true;
}
constexpr bool UseDetailedSatellitesModels() {
    return true;
}
constexpr bool AllowManyGalaxyPoints() {
    return true;
}

} // namespace Orvane::FeaturesAvailability
