/*
 * Samples one cubic between two motion states, with time counted from the start date.
 */
#include "astronomy/bodies/trajectories/transfers/two_point_spline_body_math.h"

namespace Orvane::Astronomy {

TwoPointSplineBodyMath::TwoPointSplineBodyMath(const MotionState& start, const MotionState& finish, double startJD,
                                               double finishJD)
    : _startJD(startJD), _curve(Cubic::Between(start, finish, finishJD - startJD)) {
    _orbitPeriod = PathMath::TransferPeriod(start.position, finish.position, finishJD - startJD);
    _orbitSize = std::fmax(start.position.Magnitude(), finish.position.Magnitude());
    _curvature = PathMath::TRANSFER_CURVATURE;
    // Only the start is registered as a limit; no latest date is set here.
    SetMinValidDate(startJD);
}

Vector3D TwoPointSplineBodyMath::GetPosition(double jd) const {
    const Vector3D position = _curve.At(jd - _startJD);
    // The hook replaces only the distance from the centre; the direction still follows the cubic.
    return GetAltitude ? position.Normalized() * GetAltitude(jd) : position;
}

} // namespace Orvane::Astronomy
