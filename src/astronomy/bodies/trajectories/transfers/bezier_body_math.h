/// A transfer along a cubic Bézier curve whose inner control points lie along the two bodies' velocities.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/cubic.h"

namespace Orvane::Astronomy {

class BezierBodyMath final : public BaseBodyMath {
public:
    /// The coefficients set how far out the control points lie. All three bodies need an OrbitCache.
    BezierBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                   double finishJD, double startCoef, double finishCoef);

    /// Tilts the arrival towards the parent by `coef`, which also replaces the arrival's coefficient.
    void SetLanding(double coef);
    Vector3D GetPosition(double jd) const override;

private:
    /// How long the straight way would take at the mean of the two speeds.
    double ChordTime() const;

    double _startJD, _duration;
    MotionState _start, _finish;
    Vector3D _startControl, _finishControl;
};

} // namespace Orvane::Astronomy
