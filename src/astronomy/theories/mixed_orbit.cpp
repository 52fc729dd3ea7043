/*
 * Answers each date from one of three orbits: a given orbit inside a date range, and two Kepler
 * ellipses outside it. The constructor samples the given orbit's state at both ends of the range
 * and fits an ellipse to each, so that position and velocity match where one orbit hands over to
 * the next. Later queries only pick one of the three through OrbitAt.
 */
#include "astronomy/theories/mixed_orbit.h"

#include "astronomy/theories/theory_math.h"

#include <algorithm>

namespace Orvane::Astronomy {
namespace {

constexpr double SECONDS_PER_DAY = 86400;

EllipticalOrbit Osculating(const Orbit& orbit, double jd, double mass) {
    return MixedOrbit::StateVectorToOrbit(orbit.positionAtTime(jd), orbit.velocityAtTime(jd) / SECONDS_PER_DAY, mass,
                                          jd);
}

} // namespace

// Members are initialised in the order of their declaration, so _primary must stay declared before
// the two ellipses, which read it.
MixedOrbit::MixedOrbit(std::unique_ptr<Orbit> primary, double begin, double end, double mass)
    : _primary(std::move(primary)), _begin(begin), _end(end), _beforeApprox(Osculating(*_primary, begin, mass)),
      _afterApprox(Osculating(*_primary, end, mass)) {}

const Orbit& MixedOrbit::OrbitAt(double jd) const {
    if (jd < _begin)
        return _beforeApprox;
    if (jd < _end)
        return *_primary;
    return _afterApprox;
}

double MixedOrbit::getBoundingRadius() const {
    return std::max(
        {_beforeApprox.getBoundingRadius(), _primary->getBoundingRadius(), _afterApprox.getBoundingRadius()});
}

EllipticalOrbit MixedOrbit::StateVectorToOrbit(Vector3D position, Vector3D velocity, double mass, double jd) {
    const double gm = AstroConstants::G * 1e-9 * mass;
    const double distance = position.Magnitude();
    // From the energy per unit mass. The state must be bound: at escape speed or above, a is
    // infinite or negative and the square roots below break down.
    const double a = 1 / (2 / distance - velocity.SqrMagnitude() / gm);
    const double eCosAnomaly = 1 - distance / a;
    const double eSinAnomaly = Vector3D::Dot(position, velocity) / std::sqrt(a * gm);
    const double e = std::hypot(eCosAnomaly, eSinAnomaly);
    // Kepler's equation, M = E - e sin E.
    const double meanAnomaly = std::atan2(eSinAnomaly, eCosAnomaly) - eSinAnomaly;

    const Vector3D momentum = Vector3D::Cross(position, velocity);
    const Vector3D pole = momentum.Normalized();
    const double inclination = Vector3D::Angle(pole, Vector3D::Up());
    const double node = std::atan2(pole.x, pole.z);

    // Measured from the node's direction, which stays defined for an orbit in the reference plane.
    const Vector3D toNode = SphericalToTheoryAxes(node, 0, 1);
    const Vector3D toPericenter = Vector3D::Cross(velocity, momentum) / gm - position / distance;
    const double argOfPeriapsis =
        std::atan2(Vector3D::Dot(toPericenter, Vector3D::Cross(pole, toNode)), Vector3D::Dot(toPericenter, toNode));

    const double period = TWO_PI * std::sqrt(cube(a) / gm) / SECONDS_PER_DAY;
    // The first element is the pericentre distance, not the semi-major axis.
    return {a * (1 - e),
            e,
            inclination * RAD_TO_DEG,
            node * RAD_TO_DEG,
            argOfPeriapsis * RAD_TO_DEG,
            meanAnomaly * RAD_TO_DEG,
            period,
            jd};
}

} // namespace Orvane::Astronomy
