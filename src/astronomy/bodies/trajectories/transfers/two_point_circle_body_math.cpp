/*
 * Carries a body around a vertical axis by interpolating cylindrical coordinates. The constructor
 * reduces both end states to radius, height, angle and their rates, and joins them with one cubic
 * over the duration. GetPosition samples that cubic and turns the start direction by its angle,
 * while the two hooks may replace the radius or the height.
 */
#include "astronomy/bodies/trajectories/transfers/two_point_circle_body_math.h"

#include "astronomy/bodies/trajectories/transfers/launch_body_math.h"

namespace Orvane::Astronomy {
namespace {

constexpr Vector3D AXIS = Vector3D::Down();

Vector3D Horizontal(Vector3D v) {
    return {v.x, 0, v.z};
}

/// Radius, height and angle, with their rates. The angle is left at 0, and its rate has no sign.
MotionState Cylindrical(const MotionState& state) {
    const Vector3D place = Horizontal(state.position);
    const Vector3D velocity = Horizontal(state.velocity);
    // The angle swept in one short straight step along the velocity, divided by the step, serves
    // as the derivative.
    const double angularRate = Vector3D::Angle(place, place + velocity * PathMath::RATE_STEP) / PathMath::RATE_STEP;
    return {{place.Magnitude(), state.position.y, 0},
            {Vector3D::Dot(velocity, place.Normalized()), state.velocity.y, angularRate}};
}

} // namespace

TwoPointCircleBodyMath::TwoPointCircleBodyMath(const MotionState& start, const MotionState& finish, double startJD,
                                               double finishJD)
    : _startJD(startJD), _startDirection(Horizontal(start.position).Normalized()) {
    const double duration = finishJD - startJD;
    const MotionState first = Cylindrical(start);
    MotionState last = Cylindrical(finish);
    // Angles count from the start direction, so the first state keeps 0 and the last one holds the
    // whole sweep.
    last.position.z = LaunchBodyMath::GetAngle(_startDirection, Horizontal(finish.position), AXIS,
                                               (first.velocity.z + last.velocity.z) / 2, duration);
    _cylindrical = Cubic::Between(first, last, duration);
    // A sweep of pi in 100 days gives a period of 200 days.
    _orbitPeriod = duration * TWO_PI / last.position.z;
    _orbitSize = std::fmax(first.position.x, last.position.x);
}

Vector3D TwoPointCircleBodyMath::GetPosition(double jd) const {
    const auto [radius, height, angle] = _cylindrical.At(jd - _startJD);
    return QuaternionD::AngleAxis(angle, AXIS) * _startDirection * (GetRadius ? GetRadius(jd) : radius) +
           Vector3D::Up() * (GetY ? GetY(jd) : height);
}

} // namespace Orvane::Astronomy
