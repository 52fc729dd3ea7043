/// A transfer that spirals about the parent's vertical axis, in the sense of the planets. Radius, height and angle each
/// follow their own cubic.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/cubic.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

class TwoPointCircleBodyMath final : public BaseBodyMath {
public:
    TwoPointCircleBodyMath(const MotionState& start, const MotionState& finish, double startJD, double finishJD);

    Vector3D GetPosition(double jd) const override;

    /// The distance from the axis, and the height along it.
    PathMath::Hook<double> GetRadius, GetY;

private:
    double _startJD;
    Vector3D _startDirection;
    /// Radius (x), height (y) and angle (z).
    Cubic _cylindrical;
};

} // namespace Orvane::Astronomy
