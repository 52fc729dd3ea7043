/*
 * Evaluates mean orbital elements from polynomials in time and places a planet on the resulting
 * ellipse. A caller first obtains the elements from computePlanetElements, then hands them with
 * any perturbations to computePlanetCoords. That function solves for the true anomaly, projects
 * the orbit onto the ecliptic, and adds the corrections to longitude, latitude and radius last.
 * Angles stay in degrees until the trigonometry or the final vector needs radians.
 */
#include "astronomy/theories/analytic/planet_elements.h"

#include "astronomy/theories/analytic/analytic_routines.h"

namespace Orvane::Astronomy::Analytic {
namespace {

/// Cubics in t. The linear term of the mean longitude is in revolutions.
struct ElementPolynomials {
    // Coefficients run from the constant term upwards, in degrees, except for the eccentricity,
    // which is a plain ratio.
    double meanLongitude[4], perihelion[4], eccentricity[4], inclination[4], node[4];
    // Held constant in time, unlike the elements above.
    double semiMajorAxis, diameter, magnitude;
};

// clang-format off
constexpr ElementPolynomials ELEMENTS[] = {
    // Mercury
    {{178.179078, 415.2057519, 0.0003011, 0}, {75.899697, 1.5554889, 0.0002947, 0},
     {0.20561421, 2.046e-05, 3e-08, 0}, {7.002881, 0.0018608, -1.83e-05, 0},
     {47.145944, 1.1852083, 0.0001739, 0}, 0.3870986, 6.74, -0.42},
    // Venus
    {{342.767053, 162.5533664, 0.0003097, 0}, {130.163833, 1.4080361, -0.0009764, 0},
     {0.00682069, -4.774e-05, 9.1e-08, 0}, {3.393631, 0.0010058, -1e-06, 0},
     {75.779647, 0.89985, 0.00041, 0}, 0.7233316, 16.92, -4.4},
    // Mars
    {{293.737334, 53.17137642, 0.0003107, 0}, {334.218203, 1.8407584, 0.0001299, -1.19e-06},
     {0.0933129, 9.2064e-05, 7.7e-08, 0}, {1.850333, -0.000675, 1.26e-05, 0},
     {48.786442, 0.7709917, -1.4e-06, -5.33e-06}, 1.5236883, 9.36, -1.52},
    // Jupiter
    {{238.049257, 8.434172183, 0.0003347, -1.65e-06}, {12.720972, 1.6099617, 0.00105627, -3.43e-06},
     {0.04833475, 0.00016418, -4.676e-07, -1.7e-09}, {1.308736, -0.0056961, 3.9e-06, 0},
     {99.443414, 1.01053, 0.00035222, -8.51e-06}, 5.202561, 196.74, -9.4},
    // Saturn
    {{266.564377, 3.398638567, 0.0003245, -5.8e-06}, {91.098214, 1.9584158, 0.00082636, 4.61e-06},
     {0.05589232, -0.0003455, -7.28e-07, 7.4e-10}, {2.492519, -0.0039189, -1.549e-05, 4e-08},
     {112.790414, 0.8731951, -0.00015218, -5.31e-06}, 9.554747, 165.6, -8.88},
    // Uranus
    {{244.19747, 1.194065406, 0.000316, -6e-07}, {171.548692, 1.4844328, 0.0002372, -6.1e-07},
     {0.0463444, -2.658e-05, 7.7e-08, 0}, {0.772464, 0.0006253, 3.95e-05, 0},
     {73.477111, 0.4986678, 0.0013117, 0}, 19.21814, 65.8, -7.19},
    // Neptune
    {{84.457994, 0.6107942056, 0.0003205, -6e-07}, {46.727364, 1.4245744, 0.00039082, -6.05e-07},
     {0.00899704, 6.33e-06, -2e-09, 0}, {1.779242, -0.0095436, -9.1e-06, 0},
     {130.681389, 1.098935, 0.00024987, -4.718e-06}, 30.10957, 62.2, -6.87},
    // Pluto
    {{95.3113544, 0.3980332167, 0, 0}, {224.017, 0, 0, 0},
     {0.25515, 0, 0, 0}, {17.1329, 0, 0, 0},
     {110.191, 0, 0, 0}, 39.8151, 8.2, -1},
};
// clang-format on

} // namespace

double PlanetElements::MeanAnomaly() const {
    // The difference is not reduced and may be negative. For Mercury at t = 0 it is 178.179078 -
    // 75.899697 = 102.279381 degrees before conversion.
    return (meanLongitude - perihelion) * DEG_TO_RAD;
}

PlanetElements computePlanetElements(double t, Planet planet) {
    // The enumerator is the row index, so the table must keep the order of Planet.
    const ElementPolynomials& row = ELEMENTS[size_t(planet)];
    const auto& [atEpoch, revolutions, quadratic, cubic] = row.meanLongitude;
    // The linear term is zeroed in the polynomial because the revolutions are added separately,
    // with whole turns removed. For Mercury at t = 0.01, 4.152057519 revolutions leave 54.74
    // degrees, and the mean longitude is 232.92. In the daily motion, 0.009856263 is 360 / 36525,
    // which turns revolutions per century into degrees per day.
    return {Pfmod(TurnsToDegrees(revolutions * t) + Polynomial(t, {atEpoch, 0.0, quadratic, cubic}), 360),
            revolutions * 0.009856263 + (quadratic + cubic) / AstroConstants::DAYS_PER_CENTURY,
            Polynomial(t, row.perihelion),
            Polynomial(t, row.eccentricity),
            Polynomial(t, row.inclination),
            Polynomial(t, row.node),
            row.semiMajorAxis,
            row.diameter,
            row.magnitude};
}

Vector3D computePlanetCoords(const PlanetElements& elements, const Perturbations& perturbations) {
    // The perturbed eccentricity shapes both the anomaly and the radius, and must stay below 1 for
    // the ellipse to exist.
    const double e = elements.eccentricity + perturbations.eccentricity;
    const double trueAnomaly = anomaly(elements.MeanAnomaly() + perturbations.meanAnomaly * DEG_TO_RAD, e).trueAnomaly;
    const double radius =
        (1 - e * e) * (elements.semiMajorAxis + perturbations.semiMajorAxis) / (1 + e * std::cos(trueAnomaly));

    // Mean anomaly is mean longitude less perihelion, so the perihelion moves by the difference of
    // their perturbations. Equal values leave it in place.
    const double perihelion = elements.perihelion + perturbations.meanLongitude - perturbations.meanAnomaly;
    const double fromNode = trueAnomaly * RAD_TO_DEG + perihelion - elements.node;
    // Projects the angle from the node onto the ecliptic; atan2 keeps the quadrant. At 90 degrees
    // from the node, the longitude is node + 90 and the latitude equals the inclination.
    const double longitude = elements.node + atan2D(sinD(fromNode) * cosD(elements.inclination), cosD(fromNode));
    // Already in radians, unlike the longitude, so only its perturbation is converted below.
    const double latitude = std::asin(sinD(fromNode) * sinD(elements.inclination));
    return SphericalToTheoryAxes((longitude + perturbations.longitude) * DEG_TO_RAD,
                                 latitude + perturbations.latitude * DEG_TO_RAD,
                                 (radius + perturbations.radius) * AstroConstants::KM_PER_AU);
}

} // namespace Orvane::Astronomy::Analytic
