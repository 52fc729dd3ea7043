/// Keeps the Sun at the origin of the heliocentric scene.
#pragma once

#include "astronomy/theories/caching_orbit.h"

namespace Orvane::Astronomy {

class SunOrbit final : public CachingOrbit {
public:
    SunOrbit() : CachingOrbit(0, 0) {}

private:
    Vector3D computePosition(double /*jd*/) const override { return {}; }
};

} // namespace Orvane::Astronomy
