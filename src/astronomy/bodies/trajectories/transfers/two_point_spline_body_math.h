/// A transfer along the cubic from one state to another. It runs on beyond both ends.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/cubic.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

class TwoPointSplineBodyMath final : public BaseBodyMath {
public:
    /// MotionState::Leaving and Joining give either state from a body.
    TwoPointSplineBodyMath(const MotionState& start, const MotionState& finish, double startJD, double finishJD);
    TwoPointSplineBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                           double finishJD)
        : TwoPointSplineBodyMath(MotionState::Leaving(parent, from, startJD),
                                 MotionState::Joining(parent, next, finishJD), startJD, finishJD) {}

    Vector3D GetPosition(double jd) const override;

    /// The distance from the parent's centre.
    PathMath::Hook<double> GetAltitude;

private:
    double _startJD;
    Cubic _curve;
};

} // namespace Orvane::Astronomy
