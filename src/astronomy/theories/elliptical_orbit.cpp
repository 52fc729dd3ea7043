/*
 * Computes position and velocity on a fixed conic. A date becomes a mean anomaly, a solver chosen
 * by eccentricity makes it an eccentric anomaly, and the in-plane result is turned by the stored
 * plane rotation. That rotation is a cached product of three angles, so writing an angle has no
 * effect until it is refreshed.
 */
#include "astronomy/theories/elliptical_orbit.h"

#include "astronomy/theories/kepler.h"
#include "astronomy/theories/theory_math.h"
#include "engine/base/log.h"

namespace Orvane::Astronomy {

EllipticalOrbit::EllipticalOrbit(double pericenterDistance, double eccentricity, double inclination,
                                 double ascendingNode, double argOfPeriapsis, double meanAnomalyAtEpoch, double period,
                                 double epoch, bool doLog)
    : pericenterDistance(pericenterDistance), eccentricity(eccentricity), inclination(inclination * DEG_TO_RAD),
      ascendingNode(ascendingNode * DEG_TO_RAD), argOfPeriapsis(argOfPeriapsis * DEG_TO_RAD),
      meanAnomalyAtEpoch(meanAnomalyAtEpoch * DEG_TO_RAD), period(period), epoch(epoch) {
    if (doLog) {
        // These names are the constructor's parameters, which hide the fields, so the angles are
        // logged in degrees.
        Engine::Log::Info(
            "EllipticalOrbit\nPericenter {}\nEcc {}\nInc {}\nAsc {}\nArgOfP {}\nMA {}\nPeriod {}\nEpoch {}",
            pericenterDistance, eccentricity, inclination, ascendingNode, argOfPeriapsis, meanAnomalyAtEpoch, period,
            epoch);
    }
    RefreshPlaneRotation();
}

double EllipticalOrbit::getBoundingRadius() const {
    return eccentricity < 1 ? pericenterDistance * (1 + eccentricity) / (1 - eccentricity) : INFINITY;
}

double EllipticalOrbit::AnomalyAt(double jd) const {
    // A quarter of a period after the epoch adds pi / 2. Whole turns are not removed.
    return eccentricAnomaly(meanAnomalyAtEpoch + (jd - epoch) * (TWO_PI / period));
}

double EllipticalOrbit::eccentricAnomaly(double meanAnomaly) const {
    using namespace Kepler;
    const double e = eccentricity;
    // On a circle the two anomalies are equal. For a parabola the value does not matter, as
    // positionAtE and velocityAtE ignore it.
    if (e == 0 || e == 1)
        return meanAnomaly;
    // The first guess is off by at most e, and each step shrinks the error at least by the factor
    // e: after five it is below 0.2^6, or 0.000064 radians.
    if (e < 0.2)
        return solve_iteration_fixed(SolveKeplerFunc1, e, meanAnomaly, meanAnomaly, 5);
    if (e < 0.9)
        return solve_iteration_fixed(SolveKeplerFunc2, e, meanAnomaly, meanAnomaly, 6);
    // Near the pericentre the slope 1 - e cos E falls below 0.1 here, where a plain Newton step
    // can overshoot far.
    if (e < 1)
        return solve_iteration_fixed(SolveKeplerLaguerreConway, e, meanAnomaly, EllipticGuess(e, meanAnomaly), 8);
    return solve_iteration_fixed(SolveKeplerLaguerreConwayHyp, e, meanAnomaly, HyperbolicGuess(e, meanAnomaly), 30);
}

Vector3D EllipticalOrbit::positionAtE(double anomaly) const {
    return ToTheoryAxes(orbitPlaneRotation * Kepler::ConicPoint(pericenterDistance, eccentricity, anomaly));
}

Vector3D EllipticalOrbit::velocityAtE(double anomaly) const {
    const double e = eccentricity;
    if (e == 1)
        return {};
    const double sine = e < 1 ? std::sin(anomaly) : std::sinh(anomaly);
    const double cosine = e < 1 ? std::cos(anomaly) : std::cosh(anomaly);
    // Differentiating Kepler's equation gives this rate in radians per day; the absolute value
    // lets one expression serve ellipse and hyperbola.
    const double anomalyRate = TWO_PI / period / std::abs(1 - e * cosine);
    const double semiMajorAxis = pericenterDistance / std::abs(1 - e);
    // The derivative of ConicPoint by the anomaly, without the semi-major axis.
    const Vector3D tangent(-sine, std::sqrt(std::abs(1 - e * e)) * cosine, 0);
    return ToTheoryAxes(orbitPlaneRotation * tangent * (semiMajorAxis * anomalyRate));
}

Vector3D EllipticalOrbit::EllipseCenter() const {
    // The centre lies e times the semi-major axis from the focus, away from the pericentre:
    // distance 1 and eccentricity 0.5 give an axis of 2 and x = -1.
    return ToTheoryAxes(orbitPlaneRotation * Vector3D(-eccentricity * pericenterDistance / (1 - eccentricity), 0, 0));
}

QuaternionD EllipticalOrbit::PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis) {
    // The rightmost turn acts first: the pericentre within the plane, then the tilt, then the
    // node.
    return QuaternionD::ZRotation(ascendingNode) * QuaternionD::XRotation(inclination) *
           QuaternionD::ZRotation(argOfPeriapsis);
}

QuaternionD EllipticalOrbit::PlaneRotation(Vector3D ellipseAxis, double tilt) {
    // ConicPoint puts the pericentre on +x, so the apocentre starts on the left. The tilt turns
    // about the axis itself and leaves the apocentre on it.
    return QuaternionD::XRotation(-PI / 2) * QuaternionD::AngleAxis(tilt, ellipseAxis) *
           QuaternionD::FromToRotation(Vector3D::Left(), ellipseAxis);
}

} // namespace Orvane::Astronomy
