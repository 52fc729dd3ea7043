/// How a body is turned at a Julian date. Both rotations work in theory axes (right-handed, y the pole) and carry
/// vectors inwards: the equator orientation from the body frame to the equator, the spin from there to the surface.
#pragma once

#include "astronomy/astro_constants.h"

namespace Orvane::Astronomy {

class RotationModel {
public:
    virtual ~RotationModel() = default;

    virtual QuaternionD ComputeSpin(double jd) const = 0;
    virtual QuaternionD ComputeEquatorOrientation(double jd) const = 0;
    /// Days.
    virtual double Period() const = 0;
};

} // namespace Orvane::Astronomy
