/*
 * Builds a flight from a launch direction that swings about an axis, a separate height profile,
 * and two rotations that are blended in on the way. The constructors settle the launch point and
 * the axis; with a body to join, AimAtNext() then replaces the parking orbit's height, rates and
 * angle with values sampled from that body. GetPosition() puts the parts together for a date. The
 * static helpers hold the formulas, which the landing runs with time reversed.
 */
#include "astronomy/bodies/trajectories/transfers/launch_body_math.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

using namespace PathMath;

namespace {

/// The axis of the orbit that passes over a place at that inclination, or due east when the place is too far north or
/// south for it. Past 90 degrees the orbit runs westwards.
Vector3D InclinedAxis(const IBodyMath& parent, double jd, Vector3D lonLatAlt, double inclination) {
    // Unless the branch below moves it, the place itself is the orbit's highest latitude, where
    // the course is due east.
    Vector3D highest = MathEx::LonLatDegToDecart(lonLatAlt.x, lonLatAlt.y);
    if (std::abs(inclination) > std::abs(lonLatAlt.y)) {
        // The orbit's highest point lies `arc` along the track from the place, where sin(latitude)
        // = sin(inclination) * cos(arc). For latitude 30 and inclination 45 the arc is 45 degrees,
        // and the highest point lies 54.7 degrees further east.
        const double arc = std::acos(MathEx::clamp(sinD(lonLatAlt.y) / sinD(inclination), -1, 1));
        const double eastwards = 90 - atan2D(std::cos(arc) * cosD(inclination), std::sin(arc));
        highest = MathEx::LonLatDegToDecart(lonLatAlt.x + eastwards, inclination);
    }
    const Vector3D pole = std::abs(inclination) > 90 ? Vector3D::Down() : Vector3D::Up();
    return LocalRotation(parent, jd) * -Across(pole, highest);
}

} // namespace

LaunchBodyMath::LaunchBodyMath(const IBodyMath& parent, const IBodyMath* next, Vector3D launchPos, Vector3D launchAxis,
                               double launchJD, double mergeJD)
    : _parent(parent), _next(next), _launchJD(launchJD), _mergeJD(mergeJD), _launchPos(launchPos),
      _launchAxis(launchAxis), _angle((mergeJD - launchJD) * RAS), _height(RH * launchPos.Magnitude()) {
    if (_next)
        AimAtNext();
    _curvature = ARC_CURVATURE;
    // Comes after AimAtNext(), which may have changed _angle. Without a body to join this gives
    // RP, 0.06 days.
    _orbitPeriod = TWO_PI * (mergeJD - launchJD) / _angle;
    _orbitSize = _height;
    SetMinValidDate(launchJD);
}

LaunchBodyMath::LaunchBodyMath(const IBodyMath& parent, const IBodyMath* next, double launchJD, double mergeJD,
                               Vector3D launchLonLatAlt, double launchInclination)
    : LaunchBodyMath(parent, next, SurfacePoint(parent, launchLonLatAlt, launchJD),
                     InclinedAxis(parent, launchJD, launchLonLatAlt, launchInclination), launchJD, mergeJD) {}

LaunchBodyMath::LaunchBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath* next, double launchJD,
                               double mergeJD)
    : LaunchBodyMath(parent, next, OrbitCache::RelativePosition(parent, from, launchJD), Vector3D(), launchJD,
                     mergeJD) {}

LaunchBodyMath::LaunchBodyMath(const IBodyMath& parent, Vector3D launchLonLatAlt, Vector3D toDir, Vector3D up,
                               double launchJD, double mergeJD)
    : LaunchBodyMath(parent, nullptr, SurfacePoint(parent, launchLonLatAlt, launchJD), Vector3D(), launchJD, mergeJD) {
    _launchAxis = Facing(Normal(toDir, _launchPos), Vector3D::Cross(_launchPos, up));
    // The target is the point of the parking orbit whose radius is perpendicular to toDir, where
    // the craft moves along it. The delegated constructor had only assumed an angle from the
    // duration.
    _angle = GetAngle(_launchPos, Normal(toDir, _launchAxis), _launchAxis, RAS, mergeJD - launchJD);
    _angularRate = _angle / (mergeJD - launchJD);
}

void LaunchBodyMath::AimAtNext() {
    const Vector3D merge = OrbitCache::RelativePosition(_parent, *_next, _mergeJD);
    const Vector3D later = OrbitCache::RelativePosition(_parent, *_next, _mergeJD + RATE_STEP);
    _height = merge.Magnitude();
    _climbRate = (later.Magnitude() - _height) / RATE_STEP;
    _angularRate = Vector3D::Angle(merge, later) / RATE_STEP;

    const Vector3D normal = Normal(merge, later);
    if (_launchAxis == Vector3D::Zero())
        _launchAxis = Across(normal, _launchPos.Normalized());
    // The order matters from here on: the launch direction is first carried into the final plane,
    // the angle is measured there, and _posCorr takes up what the swing still misses.
    _axisCorr = QuaternionD::FromToRotation(_launchAxis, normal);
    const Vector3D start = _axisCorr * _launchPos.Normalized();
    // The whole turns are chosen with the mean of the parking orbit's rate and the rate at the
    // merge.
    _angle = GetAngle(start, merge, normal, (_angularRate + RAS) / 2, _mergeJD - _launchJD);
    _posCorr = QuaternionD::FromToRotation(QuaternionD::AngleAxis(_angle, normal) * start, merge.Normalized());
}

void LaunchBodyMath::SetAxisCorrection(const IBodyMath& target) {
    const Vector3D now = OrbitCache::RelativePosition(_parent, target, _launchJD);
    const Vector3D later =
        OrbitCache::RelativePosition(_parent, target, _launchJD + target.OrbitPeriod(_launchJD) / 1000);
    // Facing the old axis keeps the sense of the flight, so the correction does not turn the orbit
    // around. _posCorr was worked out for the former plane and has to go.
    _axisCorr = QuaternionD::FromToRotation(_launchAxis, Facing(Normal(now, later), _launchAxis));
    _posCorr = QuaternionD::Identity();
}

Vector3D LaunchBodyMath::GetPosition(double jd) const {
    if (jd <= _launchJD)
        return _launchPos;
    if (jd >= _mergeJD && _next)
        return OrbitCache::RelativePosition(_parent, *_next, jd);
    // Without a body to join, t may exceed the duration: Height() and Angle() then continue at
    // their final rates, while the blend weight stays at 1.
    const double t = jd - _launchJD;
    const double duration = _mergeJD - _launchJD;
    const double weight = Blend(MathEx::clamp01(t / duration));
    const QuaternionD swing = QuaternionD::AngleAxis(Angle(_angle, _angularRate, duration, t), _launchAxis);
    // _axisCorr carries _launchAxis onto the final normal, so swinging first and correcting
    // afterwards ends where AimAtNext() measured its angle. Changing the order of the factors
    // would miss the merge point.
    return Partial(_posCorr, weight) * Partial(_axisCorr, weight) * swing * _launchPos.Normalized() *
           Height(_launchPos.Magnitude(), _height, _climbRate, duration, t);
}

double LaunchBodyMath::Height(double h1, double h2, double dh, double duration, double t) {
    if (t >= duration)
        return h2 + dh * (t - duration);
    // Half the flight, but between 0.007 and 0.035 days: a flight of 0.1 days climbs for 0.035 and
    // leaves 0.065 for the approach.
    const double longestClimb = MathEx::clamp(duration / 2, LT, 5 * LT);
    double approach = duration - longestClimb;
    if (dh > 0)
        approach = std::fmin(approach, 2 * std::fmax((h2 - h1) / 2, h2 - RH * h1) / dh);
    // The limit above keeps the cruise from sinking below the lower of RH * h1 and the midpoint of
    // h1 and h2. With h1 = 100, h2 = 200, dh = 4000 and 0.1 days, the approach shrinks from 0.065
    // to 0.0485 days and the cruise is at 103.
    approach = std::fmax(approach, 0);

    const double cruiseHeight = h2 - dh * approach / 2;
    const double cruiseEnd = duration - approach;
    if (const double climb = std::fmin(longestClimb, cruiseEnd); t < climb)
        return h1 + (cruiseHeight - h1) * std::sin(PI / 2 * t / climb);
    // The parabola leaves the cruise level and gains dh * approach / 2, which ends it at h2 with
    // the rate dh. An approach of 0 is not divided by, since t is then below cruiseEnd.
    return t < cruiseEnd ? cruiseHeight : cruiseHeight + dh / (2 * approach) * Square(t - cruiseEnd);
}

double LaunchBodyMath::Angle(double angle, double dx, double duration, double t) {
    return t > duration ? angle + dx * (t - duration) : MathEx::Spline(0, angle, 0, dx, duration, t);
}

double LaunchBodyMath::GetAngle(Vector3D p1, Vector3D p2, Vector3D axis, double dx, double duration) {
    const double angle = AngleAbout(p1, p2, axis);
    // Turns are only added. An angle of 2 with dx * duration = 14 gives round(12 / 6.28) = 2
    // turns, so 14.57.
    return angle + TWO_PI * std::round(std::fmax(0, dx * duration - angle) / TWO_PI);
}

Vector3D LaunchBodyMath::SurfacePoint(const IBodyMath& body, Vector3D lonLatAlt, double jd) {
    return LocalRotation(body, jd) * MathEx::LonLatDegToDecart(lonLatAlt.x, lonLatAlt.y) * lonLatAlt.z;
}

} // namespace Orvane::Astronomy
