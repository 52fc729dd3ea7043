/*
 * Computes Phobos and Deimos from ellipses whose angles drift linearly with time. Position finds a
 * point on the moon's ellipse, then rotates it from the orbit's plane to the Laplace plane, on to
 * the frame of Mars's equator, and last to theory axes. Both factories wrap it, with their moon's
 * constants, in a FormulaOrbit.
 */
#include "astronomy/theories/moons/mars_moons_orbit.h"

#include "astronomy/theories/elliptical_orbit.h"
#include "astronomy/theories/formula_orbit.h"
#include "astronomy/theories/kepler.h"
#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::MarsMoonsOrbit {
namespace {

/// Ten and a half minutes before 1950.
constexpr double EPOCH = 2433282.5 - 10.5 / 1440;

/// Kilometres and degrees.
struct Moon {
    double semiMajorAxis, eccentricity, inclination;
    double longitude, longitudePerDay;
    double pericenter, pericenterPerYear;
    double node, nodePerYear;
    double laplaceNode, laplaceTilt;
};

// clang-format off
constexpr Moon PHOBOS{9380, 0.0151, 1.075, 92.474, 1128.8444155, 150.247, 360 / 1.131, 164.931, 360 / 2.262,
                      317.724, 37.076};
constexpr Moon DEIMOS{23460, 0.0002, 1.793, 296.23, 285.1618919, 290.496, 360 / 26.892, 339.6, 360 / 54.536,
                      316.7, 36.436};
// clang-format on

/// Degrees.
QuaternionD Plane(double inclination, double node, double argument) {
    return EllipticalOrbit::PlaneRotation(inclination * DEG_TO_RAD, node * DEG_TO_RAD, argument * DEG_TO_RAD);
}

Vector3D ellipsePosition(double a, double e, double meanAnomaly) {
    // Three passes from the mean anomaly are enough only because the eccentricities are tiny,
    // 0.0151 at most.
    const double anomaly = Kepler::solve_iteration_fixed(Kepler::SolveKeplerFunc1, e, meanAnomaly, meanAnomaly, 3);
    return Kepler::ConicPoint(a * (1 - e), e, anomaly);
}

Vector3D Position(const Moon& moon, double jd) {
    const double days = jd - EPOCH;
    const double years = days / AstroConstants::DAYS_PER_YEAR;
    // The drifts of pericentre and node cancel in the sum of mean anomaly, argument and node,
    // which grows by exactly longitudePerDay.
    const double meanAnomaly = moon.longitude + moon.longitudePerDay * days - moon.pericenterPerYear * years;
    const double argument = moon.pericenter + (moon.pericenterPerYear - moon.nodePerYear) * years;
    const QuaternionD orbit = Plane(moon.inclination, moon.node + moon.nodePerYear * years, argument);
    const QuaternionD laplacePlane = Plane(moon.laplaceTilt, moon.laplaceNode, -moon.laplaceNode);
    // The negative tilt undoes nearly all of the Laplace plane's: for Phobos -37.114 against
    // 37.076 degrees, about axes 0.043 degrees apart.
    const QuaternionD equator = Plane(-37.114, 317.681, -317.681);
    return ToTheoryAxes(equator * laplacePlane * orbit *
                        ellipsePosition(moon.semiMajorAxis, moon.eccentricity, meanAnomaly * DEG_TO_RAD));
}

} // namespace

std::unique_ptr<Orbit> PhobosOrbit() {
    return std::make_unique<FormulaOrbit>([](double jd) { return Position(PHOBOS, jd); }, 0.319, 11256);
}

std::unique_ptr<Orbit> DeimosOrbit() {
    return std::make_unique<FormulaOrbit>([](double jd) { return Position(DEIMOS, jd); }, 1.262441, 28154.4);
}

} // namespace Orvane::Astronomy::MarsMoonsOrbit
