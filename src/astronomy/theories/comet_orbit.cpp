/*
 * Turns a date into a position on a conic of any eccentricity. The days since perihelion give an
 * anomaly, the anomaly gives a point in the orbital plane, and a rotation fixed at construction
 * takes that point to the reference frame. Both anomaly steps branch on the eccentricity and must
 * agree, because at exactly 1 the anomaly is a tangent and not an angle.
 */
#include "astronomy/theories/comet_orbit.h"

#include "astronomy/theories/elliptical_orbit.h"
#include "astronomy/theories/kepler.h"
#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {
namespace {

/// Radians.
constexpr double EPSILON = 1e-10;
constexpr int MAX_ELLIPTIC_STEPS = 11;
constexpr int MAX_HYPERBOLIC_STEPS = 100;

} // namespace

CometOrbit::CometOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
                       double argOfPerhelion, double timeAtPerihelion, double meanMotion)
    : _pericenterKm(pericenterDistance * AstroConstants::KM_PER_AU), _eccentricity(eccentricity),
      _timeAtPerihelion(timeAtPerihelion), _meanMotion(meanMotion * DEG_TO_RAD),
      _planeRotation(EllipticalOrbit::PlaneRotation(inclination * DEG_TO_RAD, ascendingNode * DEG_TO_RAD,
                                                    argOfPerhelion * DEG_TO_RAD)) {}

double CometOrbit::getPeriod() const {
    return isPeriodic() ? TWO_PI / _meanMotion : INFINITY;
}

double CometOrbit::getBoundingRadius() const {
    // An eccentricity of 0.5 gives 1.5 / 0.5, three times the pericentre distance.
    return isPeriodic() ? (1 + _eccentricity) / (1 - _eccentricity) * _pericenterKm : INFINITY;
}

double CometOrbit::eccentricAnomaly(double daysSincePerihelion) const {
    using namespace Kepler;
    const double e = _eccentricity;
    const double mean = _meanMotion * daysSincePerihelion;
    if (e < 1) {
        // Whole turns leave the place on an ellipse unchanged, so they are dropped before solving;
        // a hyperbola never repeats, and its mean anomaly stays whole.
        const double reduced = MathEx::CircleRemainder(mean);
        return solve_iteration(SolveKeplerLaguerreConway, e, reduced, EllipticGuess(e, reduced), EPSILON,
                               MAX_ELLIPTIC_STEPS);
    }
    // For a mean of 2, s is 1, since 1 + 3 = 4; positionAtE then gives (0, 2) pericentre
    // distances, 90 degrees past perihelion.
    if (e == 1)
        return 2 * std::sinh(std::asinh(mean) / 3); // Barker's equation, s^3 + 3s = 2M
    return solve_iteration(SolveKeplerLaguerreConwayHyp, e, mean, HyperbolicGuess(e, mean), EPSILON,
                           MAX_HYPERBOLIC_STEPS);
}

Vector3D CometOrbit::positionAtE(double anomaly) const {
    const Vector3D inPlane = _eccentricity == 1 ? Vector3D(1 - anomaly * anomaly, 2 * anomaly, 0) * _pericenterKm
                                                : Kepler::ConicPoint(_pericenterKm, _eccentricity, anomaly);
    return ToTheoryAxes(_planeRotation * inPlane);
}

} // namespace Orvane::Astronomy
