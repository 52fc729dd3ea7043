/// A craft on a circle about the line from a primary through its satellite, relative to that satellite.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

class HaloBodyMath final : public BaseBodyMath {
public:
    /// `centerCoef` places the centre on the line: 0 is the primary and 1 `parentBody`. A negative period runs the
    /// other way. `phase` is the angle from the top at `epochJD`, in radians.
    HaloBodyMath(const IBodyMath& parentBody, double epochJD, double centerCoef, double radius, double period,
                 double phase);

    Vector3D GetPosition(double jd) const override;

    PathMath::Hook<double> GetRadius, GetCenter;

private:
    const IBodyMath& _parentBody;
    double _epochJD, _centerCoef, _period, _phase;
};

} // namespace Orvane::Astronomy
