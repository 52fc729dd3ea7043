/*
 * Builds a ready-made heliocentric orbit for each planet. Except for the Earth, a date becomes
 * centuries since 1900, then mean elements, then perturbations, and computePlanetCoords combines
 * them. Mercury, Venus and Mars sum fixed cosine tables, Jupiter to Neptune use OuterPlanetTerms,
 * and Pluto has no perturbations. The Earth's position is derived from the Sun's apparent motion
 * instead. The factory functions wrap these calculations in a FormulaOrbit with a period and a
 * bounding radius.
 */
#include "astronomy/theories/analytic/planet_orbits.h"

#include "astronomy/theories/analytic/analytic_routines.h"
#include "astronomy/theories/analytic/outer_planet_terms.h"
#include "astronomy/theories/formula_orbit.h"

namespace Orvane::Astronomy::Analytic {
namespace {

/// amplitude * cos(phase + the multiples of the mean anomalies of Mercury, Venus, the Earth, Mars and Jupiter).
struct InnerTerm {
    double amplitude;
    // The slots follow the array in Sum, not the Planet enumeration, which has no Earth. {-2, 5,
    // 0, 0, 0} therefore means five times the anomaly of Venus less twice that of Mercury.
    std::array<int, 5> multiples;
    // Radians, like the anomalies it is added to, even where the amplitude is in degrees.
    double phase;
};

// Longitudes are in degrees and radii in astronomical units.
constexpr InnerTerm MERCURY_LONGITUDE[] = {
    {0.00204, {-2, 5, 0, 0, 0}, 0.21328},
    {0.00103, {-1, 2, 0, 0, 0}, -2.8046},
    {0.00091, {-1, 0, 0, 0, 2}, -0.64582},
    {0.00078, {-3, 5, 0, 0, 0}, 0.17692},
};
// These amplitudes are added to the radius before it is converted to kilometres.
constexpr InnerTerm MERCURY_RADIUS[] = {
    {7.525e-6, {-1, 0, 0, 0, 2}, 0.925251},
    {6.802e-6, {-3, 5, 0, 0, 0}, -4.53642},
    {5.457e-6, {-2, 2, 0, 0, 0}, -1.24246},
    {3.569e-6, {-1, 5, 0, 0, 0}, -1.35699},
};
constexpr InnerTerm VENUS_LONGITUDE[] = {
    {0.00313, {0, -2, 2, 0, 0}, -2.587},  {0.00198, {0, -3, 3, 0, 0}, 0.044768}, {0.00136, {0, -1, 1, 0, 0}, -2.0788},
    {0.00096, {0, -2, 3, 0, 0}, -2.3721}, {0.00082, {0, -1, 0, 0, 1}, -3.6318},
};
constexpr InnerTerm VENUS_RADIUS[] = {
    {2.2501e-5, {0, -2, 2, 0, 0}, -1.01592}, {1.9045e-5, {0, -3, 3, 0, 0}, 1.61577},
    {6.887e-6, {0, -1, 0, 0, 1}, -2.06106},  {5.172e-6, {0, -1, 1, 0, 0}, -0.508065},
    {3.62e-6, {0, -4, 5, 0, 0}, -1.81877},   {3.283e-6, {0, -4, 4, 0, 0}, 1.10851},
    {3.074e-6, {0, -2, 0, 0, 2}, -0.962846},
};
/// The first is a sine.
constexpr InnerTerm MARS_MEAN_LONGITUDE[] = {{-0.01133, {0, 0, 4, -8, 3}, -PI / 2}, {-0.00933, {0, 0, 4, -8, 3}, 0}};
constexpr InnerTerm MARS_LONGITUDE[] = {
    {0.00705, {0, 0, 0, -1, 1}, -0.85448}, {0.00607, {0, 0, 0, -1, 2}, -3.2873}, {0.00445, {0, 0, 0, -2, 2}, -3.3492},
    {0.00388, {0, 0, 1, -2, 0}, 0.35771},  {0.00238, {0, 0, 1, -1, 0}, 0.61256}, {0.00204, {0, 0, 2, -3, 0}, 2.7688},
    {0.00177, {0, -1, 0, 3, 0}, -1.0053},  {0.00136, {0, 0, 2, -4, 0}, 2.6894},  {0.00104, {0, 0, 0, 0, 1}, 0.30749},
};
constexpr InnerTerm MARS_RADIUS[] = {
    {5.3227e-5, {0, 0, 0, -1, 1}, 0.717864}, {5.0989e-5, {0, 0, 0, -2, 2}, -1.77997},
    {3.8278e-5, {0, 0, 0, -1, 2}, -1.71617}, {1.5996e-5, {0, 0, 1, -1, 0}, -0.969618},
    {1.4764e-5, {0, 0, 2, -3, 0}, 1.19768},  {8.966e-6, {0, 0, 0, -2, 1}, 0.761225},
    {7.914e-6, {0, 0, 0, -2, 3}, -2.43887},  {7.004e-6, {0, 0, 0, -3, 2}, -1.79573},
    {6.62e-6, {0, 0, 1, -2, 0}, 1.97575},    {4.93e-6, {0, 0, 0, -3, 3}, -1.33069},
    {4.693e-6, {0, 0, 3, -5, 0}, 3.32665},   {4.571e-6, {0, 0, 2, -4, 0}, 4.27086},
    {4.409e-6, {0, 0, 0, -1, 3}, -2.02158},
};

// Uses the unperturbed anomalies of all five planets at t, so no planet's correction depends on
// another's. They are computed afresh on each call, whichever of them the terms use.
double Sum(std::span<const InnerTerm> terms, double t) {
    const auto anomalyOf = [t](Planet planet) { return computePlanetElements(t, planet).MeanAnomaly(); };
    // The Earth's slot takes the Sun's mean anomaly: the two bodies share one relative orbit, so
    // the anomaly is the same from either end.
    const std::array anomalies{anomalyOf(Planet::Mercury), anomalyOf(Planet::Venus), meanAnomalySun(t),
                               anomalyOf(Planet::Mars), anomalyOf(Planet::Jupiter)};
    double sum = 0;
    for (const InnerTerm& term : terms) {
        double argument = term.phase;
        for (size_t i = 0; i < anomalies.size(); ++i)
            argument += term.multiples[i] * anomalies[i];
        // The argument needs no reduction to one turn, as the cosine is periodic.
        sum += term.amplitude * std::cos(argument);
    }
    return sum;
}

Perturbations PerturbMercury(double t) {
    // Fields not named here keep their default of zero, so the ellipse itself is unchanged and
    // only the final longitude and radius move.
    return {.longitude = Sum(MERCURY_LONGITUDE, t), .radius = Sum(MERCURY_RADIUS, t)};
}

Perturbations PerturbVenus(double t) {
    // A slow term in degrees, with its argument in radians; at t = 0 it is about -0.00065. Giving
    // it to both the mean longitude and the mean anomaly moves the planet along its orbit without
    // turning the perihelion.
    const double mean = 0.00077 * std::sin(4.1406 + 2.6227 * t);
    return {.meanLongitude = mean,
            .meanAnomaly = mean,
            .longitude = Sum(VENUS_LONGITUDE, t),
            .radius = Sum(VENUS_RADIUS, t)};
}

Perturbations PerturbMars(double t) {
    // The two terms share one argument, one as a sine and one as a cosine, so together they form a
    // single wave. As for Venus, it goes into both fields and the perihelion stays put.
    const double mean = Sum(MARS_MEAN_LONGITUDE, t);
    return {
        .meanLongitude = mean, .meanAnomaly = mean, .longitude = Sum(MARS_LONGITUDE, t), .radius = Sum(MARS_RADIUS, t)};
}

/// The Sun's theory, seen from the other end.
Vector3D EarthPosition(double jd) {
    const double t = CenturiesSince1900(jd);
    const double meanLongitude = 279.69668 + TurnsToDegrees(100.0021359 * t) + 0.0003025 * t * t;
    const double meanAnomaly = meanAnomalySun(t);
    const double e = Polynomial(t, {0.016751, -0.0000418, -0.000000126});
    // The true anomaly serves the longitude and the eccentric anomaly the radius, which then needs
    // no division.
    const auto [trueAnomaly, eccentricAnomaly] = anomaly(meanAnomaly, e);

    // The arguments of the periodic corrections are in degrees. Each has its own phase, so the
    // doubled ones can't be replaced by twice the single ones.
    const double venus = 153.23 + TurnsToDegrees(62.55209472000015 * t);
    const double venusTwice = 216.57 + TurnsToDegrees(125.1041894 * t);
    const double jupiter = 312.69 + TurnsToDegrees(91.56766028 * t);
    const double jupiterTwice = 353.4 + TurnsToDegrees(183.1353208 * t);
    const double moon = 350.74 + TurnsToDegrees(1236.853095 * t) - 0.00144 * t * t;
    const double longPeriod = 231.19 + 20.2 * t;

    const double longitude = meanLongitude + 0.00134 * cosD(venus) + 0.00154 * cosD(venusTwice) +
                             0.002 * cosD(jupiter) + 0.00179 * sinD(moon) + 0.00178 * sinD(longPeriod);
    // Astronomical units. At t = 0 and perihelion, the main part is 1.0000002 * (1 - 0.016751) =
    // 0.9832492.
    const double radius = 1.0000002 * (1 - e * std::cos(eccentricAnomaly)) + 5.43e-6 * sinD(venus) +
                          1.575e-5 * sinD(venusTwice) + 1.627e-5 * sinD(jupiter) + 3.076e-5 * cosD(moon) +
                          9.27e-6 * sinD(jupiterTwice);
    // True less mean anomaly is the equation of the centre, which turns the mean longitude into
    // the true one. Adding pi reverses the direction from Earth-to-Sun to Sun-to-Earth. The
    // latitude is 0 because the frame is the ecliptic of date.
    return SphericalToTheoryAxes(longitude * DEG_TO_RAD - meanAnomaly + trueAnomaly + PI, 0,
                                 radius * AstroConstants::KM_PER_AU);
}

// `perturb` must hold a callable, since an empty std::function throws when called; a planet
// without perturbations passes one that returns zeros.
std::unique_ptr<Orbit> MakeOrbit(Planet planet, std::function<Perturbations(double t)> perturb, double period,
                                 double boundingRadius) {
    // The lambda outlives this call, so it owns its copy of the planet and of the perturbation
    // function.
    auto position = [planet, perturb = std::move(perturb)](double jd) {
        const double t = CenturiesSince1900(jd);
        return computePlanetCoords(computePlanetElements(t, planet), perturb(t));
    };
    return std::make_unique<FormulaOrbit>(std::move(position), period, boundingRadius);
}

std::unique_ptr<Orbit> MakeOuterOrbit(Planet planet, const OuterPlanetTerms& terms, double period,
                                      double boundingRadius) {
    // Captures the terms by value because the factories below pass a temporary. The eccentricity
    // is the mean one at the same t, as OuterPlanetTerms::At requires, so the elements are
    // evaluated here as well as in MakeOrbit.
    const auto perturb = [planet, terms](double t) {
        return terms.At(t, computePlanetElements(t, planet).eccentricity);
    };
    return MakeOrbit(planet, perturb, period, boundingRadius);
}

} // namespace

std::unique_ptr<Orbit> MercuryOrbit() {
    // The period is in days and the bounding radius in kilometres. The radius has to exceed the
    // aphelion distance, here 0.3870986 * 1.20561421 astronomical units, or about 6.98e7 km.
    return MakeOrbit(Planet::Mercury, PerturbMercury, 87.9522, 8.376e7);
}

std::unique_ptr<Orbit> VenusOrbit() {
    return MakeOrbit(Planet::Venus, PerturbVenus, 224.7018, 1.3068e8);
}

std::unique_ptr<Orbit> EarthOrbit() {
    // Bypasses MakeOrbit, as the element table has no row for the Earth.
    return std::make_unique<FormulaOrbit>(EarthPosition, 365.25, 1.824e8);
}

std::unique_ptr<Orbit> MarsOrbit() {
    return MakeOrbit(Planet::Mars, PerturbMars, 686.998725, 2.988e8);
}

std::unique_ptr<Orbit> JupiterOrbit(const std::filesystem::path& termsFile) {
    // The table is read and parsed here, so a DataError leaves this call and not a later position
    // query. The name must match the file's planet column and agree with the enumerator, which
    // selects the elements.
    return MakeOuterOrbit(Planet::Jupiter, {"Jupiter", termsFile}, 4332.66855, 9.792e8);
}

std::unique_ptr<Orbit> SaturnOrbit(const std::filesystem::path& termsFile) {
    // The built-in terms cover Jupiter alone, so without a file this orbit follows the mean
    // elements unperturbed; the same holds for Uranus and Neptune.
    return MakeOuterOrbit(Planet::Saturn, {"Saturn", termsFile}, 10759.42493, 1.8e9);
}

std::unique_ptr<Orbit> UranusOrbit(const std::filesystem::path& termsFile) {
    return MakeOuterOrbit(Planet::Uranus, {"Uranus", termsFile}, 30686.07698, 3.612e9);
}

std::unique_ptr<Orbit> NeptuneOrbit(const std::filesystem::path& termsFile) {
    // Neptune's eccentricity of about 0.009 makes the division in OuterPlanetTerms::At enlarge the
    // perihelion sum some 111 times, against about 21 for Jupiter.
    return MakeOuterOrbit(Planet::Neptune, {"Neptune", termsFile}, 60190.64325, 5.448e9);
}

std::unique_ptr<Orbit> PlutoOrbit() {
    // Of Pluto's elements only the mean longitude changes with time, so it travels a fixed
    // ellipse.
    return MakeOrbit(
        Planet::Pluto, [](double) { return Perturbations{}; }, 90779.235, 8.856e9);
}

} // namespace Orvane::Astronomy::Analytic
