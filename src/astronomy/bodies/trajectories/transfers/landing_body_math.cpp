/*
 * Flies a descent by giving the launch formulas the time left instead of the time flown, with the
 * landing point as the low end. The public constructors find the landing point as it is at the
 * finish date, then the start position, the axis and the rates. FinishInit() derives the swing
 * from all of these, so it has to come last.
 */
#include "astronomy/bodies/trajectories/transfers/landing_body_math.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"
#include "astronomy/bodies/trajectories/path_math.h"
#include "astronomy/bodies/trajectories/transfers/launch_body_math.h"

namespace Orvane::Astronomy {

using namespace PathMath;

LandingBodyMath::LandingBodyMath(Vector3D landingPos, double startJD, double finishJD)
    : _startJD(startJD), _finishJD(finishJD), _landingPos(landingPos) {
    _curvature = ARC_CURVATURE;
    SetMinValidDate(startJD);
    SetMaxValidDate(finishJD);
}

LandingBodyMath::LandingBodyMath(const IBodyMath& parent, const IBodyMath& from, Vector3D landingLonLatAlt,
                                 double startJD, double finishJD)
    : LandingBodyMath(LaunchBodyMath::SurfacePoint(parent, landingLonLatAlt, finishJD), startJD, finishJD) {
    FinishInitFrom(parent, from);
}

LandingBodyMath::LandingBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                                 double finishJD)
    : LandingBodyMath(OrbitCache::RelativePosition(parent, next, finishJD), startJD, finishJD) {
    FinishInitFrom(parent, from);
}

LandingBodyMath::LandingBodyMath(const IBodyMath& parent, Vector3D landingLonLatAlt, Vector3D fromDir, double startJD,
                                 double finishJD)
    : LandingBodyMath(LaunchBodyMath::SurfacePoint(parent, landingLonLatAlt, finishJD), startJD, finishJD) {
    const Vector3D south = Across(LocalRotation(parent, finishJD) * Vector3D::Down(), _landingPos.Normalized());
    _landingAxis = Facing(Normal(fromDir, _landingPos), south);
    // The craft runs along fromDir where its radius is perpendicular to it within the plane. The
    // climb rate stays 0, since the parking orbit is a circle.
    _startPos = Normal(fromDir, _landingAxis) * (LaunchBodyMath::RH * landingLonLatAlt.z);
    _angularRate = LaunchBodyMath::RAS;
    FinishInit();
}

void LandingBodyMath::FinishInitFrom(const IBodyMath& parent, const IBodyMath& from) {
    _startPos = OrbitCache::RelativePosition(parent, from, _startJD);
    const Vector3D earlier = OrbitCache::RelativePosition(parent, from, _startJD - RATE_STEP);
    _landingAxis = Normal(earlier, _startPos);
    // Measured backwards in time, as Height() is run here: a radius that shrinks by 10 a day gives
    // +10.
    _climbRate = (earlier.Magnitude() - _startPos.Magnitude()) / RATE_STEP;
    _angularRate = Vector3D::Angle(earlier, _startPos) / RATE_STEP;
    FinishInit();
}

void LandingBodyMath::FinishInit() {
    _angle = LaunchBodyMath::GetAngle(_startPos, _landingPos, _landingAxis, _angularRate, _finishJD - _startJD);
    const Vector3D swung = QuaternionD::AngleAxis(_angle, _landingAxis) * _startPos;
    // The swing stays in the plane of the start, which need not contain the landing point; this
    // turn makes up the difference.
    _corr = QuaternionD::FromToRotation(swung.Normalized(), _landingPos.Normalized());
    _orbitPeriod = TWO_PI / _angularRate;
    _orbitSize = _startPos.Magnitude();
}

Vector3D LandingBodyMath::GetPosition(double jd) const {
    if (jd >= _finishJD)
        return _landingPos;
    const double duration = _finishJD - _startJD;
    const double timeLeft = _finishJD - jd;
    const double height =
        LaunchBodyMath::Height(_landingPos.Magnitude(), _startPos.Magnitude(), _climbRate, duration, timeLeft);
    // At the start the time left is the whole duration, so Angle() returns _angle and the result
    // is 0. At touchdown it returns 0 and the full _angle has been swept.
    const double angle = _angle - LaunchBodyMath::Angle(_angle, _angularRate, duration, timeLeft);
    return Partial(_corr, Blend(1 - timeLeft / duration)) * QuaternionD::AngleAxis(angle, _landingAxis) *
           _startPos.Normalized() * height;
}

} // namespace Orvane::Astronomy
