/*
 * Takes both end states once, in the constructor, and then evaluates a fixed cubic between them.
 * The control points are set last because ChordTime() reads both states; when it returns 0 they
 * fall onto the end points and the path is straight.
 */
#include "astronomy/bodies/trajectories/transfers/bezier_body_math.h"

#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

BezierBodyMath::BezierBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                               double finishJD, double startCoef, double finishCoef)
    : _startJD(startJD), _duration(finishJD - startJD), _start(MotionState::Leaving(parent, from, startJD)),
      _finish(MotionState::Joining(parent, next, finishJD)),
      _startControl(_start.position + _start.velocity * (startCoef * ChordTime())),
      _finishControl(_finish.position - _finish.velocity * (finishCoef * ChordTime())) {
    _orbitPeriod = PathMath::TransferPeriod(_start.position, _finish.position, _duration);
    _orbitSize = std::fmax(_start.position.Magnitude(), _finish.position.Magnitude());
}

double BezierBodyMath::ChordTime() const {
    const double meanSpeed = (_start.velocity.Magnitude() + _finish.velocity.Magnitude()) / 2;
    return meanSpeed > 0 ? Vector3D::Distance(_start.position, _finish.position) / meanSpeed : 0;
}

// The velocity is tilted first, so that ChordTime() and the control point both use the new one.
// The tilts of repeated calls add up.
void BezierBodyMath::SetLanding(double coef) {
    _finish.velocity -= _finish.position.Normalized() * coef;
    _finishControl = _finish.position - _finish.velocity * (coef * ChordTime());
}

Vector3D BezierBodyMath::GetPosition(double jd) const {
    // Runs from 0 to 1 between the two dates and is not clamped, so the cubic runs on outside
    // them.
    const double u = (jd - _startJD) / _duration;
    const double w = 1 - u;
    return cube(w) * _start.position + 3 * u * w * w * _startControl + 3 * u * u * w * _finishControl +
           cube(u) * _finish.position;
}

} // namespace Orvane::Astronomy
