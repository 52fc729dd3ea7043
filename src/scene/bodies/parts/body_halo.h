/// The soft glow along a body's limb, on the object "Atmosphere": a flat ring that faces the camera and is fitted to
/// the outline that the camera sees.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom {

class BodyHalo final : public Engine::Component {
public:
    /// The glow is seen through the gas at the limb, so it takes the limb's colour too: a star's halo is then of
    /// its own temperature, warm only on a cool star. A planet's limb is white.
    void SetColor(Engine::Color glow, Engine::Color limb);
    /// Switches its object off when the body is so near that the ring would show as flat.
    void PlaceAtmosphere(float radius, float screenSize, Engine::Vector3 centre, Engine::Vector3 cameraPosition);
};

} // namespace Orvane::Skyloom
