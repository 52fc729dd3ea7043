/// A theory that is nothing but a function of the Julian date.
#pragma once

#include "astronomy/theories/caching_orbit.h"

#include <functional>

namespace Orvane::Astronomy {

class FormulaOrbit final : public CachingOrbit {
public:
    using Formula = std::function<Vector3D(double jd)>;

    FormulaOrbit(Formula position, double period, double boundingRadius)
        : CachingOrbit(period, boundingRadius), _position(std::move(position)) {}

private:
    Vector3D computePosition(double jd) const override { return _position(jd); }

    Formula _position;
};

} // namespace Orvane::Astronomy
