#include "astronomy/theories/moons/uran_moons_orbit.h"

#include "astronomy/theories/elliptical_orbit.h"
#include "astronomy/theories/formula_orbit.h"
#include "astronomy/theories/kepler.h"
#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::UranMoonsOrbit {
namespace {

/// 1 January 1980.
constexpr double EPOCH = 2444239.5;
/// From the theory's origin of longitudes to that of the planet's equator frame: 174.99 degrees.
constexpr double LONGITUDE_OFFSET = 3.0541516580648773;

/// Amplitude in radians, rate in revolutions per day, phase in radians. Unused slots stay zero.
struct Term {
    double amplitude, rate, phase;
};

struct Moon {
    /// Kilometres.
    double semiMajorAxis;
    /// Gives the period only; the longitude advances at its own rate.
    double meanMotion;
    double longitudeAtEpoch, longitudeRate;
    Term longitude[3];
    Term eccentricity[5];
    Term inclination[2];
};

// clang-format off
constexpr std::array<Moon, 5> MOONS{{
    {129800, 4.44352267, -0.23805158, 4.44519055,
     {{0.02547217, -0.000218167, 1.32}, {-0.00308831, -0.000436336, 2.64}, {-0.0003181, -0.000654502, 3.97}},
     {{0.00131238, 0.00015273, 0.61}, {-0.00012331, 0.08606, 0.15}, {-0.0001941, 0.709, 6.04}},
     {{0.03787171, -0.000154449, 5.7}}},
    {191200, 2.49254257, 3.09804641, 2.49295252,
     {{-0.0018605, -0.000218167, 1.32}, {0.00021999, -0.000436336, 2.64}},
     {{0.00118763, 4.727824e-05, 2.41}, {0.00086159, 2.179316e-05, 2.07}},
     {{0.00035825, -4.782474e-05, 0.4}, {0.00029008, -2.156628e-05, 0.59}}},
    {266000, 1.5159549, 2.28540169, 1.51614811,
     {{0.00066057, -0.000218167, 1.32}},
     {{-0.00022795, 4.727824e-05, 2.41}, {0.00390496, 2.179132e-05, 2.07}, {0.00030917, 1.580524e-05, 0.74},
      {0.00022192, 2.9363068e-06, 0.43}, {0.00054923, -0.01157, 5.71}},
     {{0.00111336, -2.156628e-05, 0.59}, {0.00035014, -1.401373e-05, 1.75}}},
    {435800, 0.72166316, 0.85635879, 0.72171851,
     {},
     {{0.00093281, 1.580524e-05, 0.74}, {0.00112089, 2.9363068e-06, 0.43}, {0.00079343, -0.0069008, 1.82}},
     {{0.00068572, -1.401373e-05, 1.75}, {0.00037832, -1.9713918e-06, 4.21}}},
    {583600, 0.46658054, -0.9155918, 0.46669212,
     {},
     {{-0.00075868, 1.580524e-05, 0.74}, {0.00139734, 2.9363068e-06, 0.43}, {-0.00098726, -0.0069008, 1.82}},
     {{-0.00059633, -1.401373e-05, 1.75}, {0.00045169, -1.9713918e-06, 4.21}}},
}};
// clang-format on

/// The sums of cosines (x) and of sines (y).
Vector3D Sum(std::span<const Term> terms, double t) {
    Vector3D sum;
    for (const auto& [amplitude, rate, phase] : terms)
        sum += amplitude * Vector3D(std::cos(TWO_PI * rate * t + phase), std::sin(TWO_PI * rate * t + phase), 0);
    return sum;
}

Vector3D Position(const Moon& moon, double jd) {
    const double t = jd - EPOCH;
    const double longitude = moon.longitudeAtEpoch + moon.longitudeRate * t + Sum(moon.longitude, t).y;
    const Vector3D z = Sum(moon.eccentricity, t);
    const Vector3D zeta = Sum(moon.inclination, t);
    const double e = z.Magnitude();
    // The longitude, the pericentre and the node all count from the theory's origin: each moves to the frame's.
    const double pericenter = std::atan2(z.y, z.x) + LONGITUDE_OFFSET;
    const double node = std::atan2(zeta.y, zeta.x) + LONGITUDE_OFFSET;

    const double meanAnomaly = longitude + LONGITUDE_OFFSET - pericenter;
    const double anomaly = Kepler::solve_iteration_fixed(Kepler::SolveKeplerFunc1, e, meanAnomaly, meanAnomaly, 4);
    const QuaternionD plane = EllipticalOrbit::PlaneRotation(2 * std::asin(zeta.Magnitude()), node, pericenter - node);
    return ToTheoryAxes(plane * Kepler::ConicPoint(moon.semiMajorAxis * (1 - e), e, anomaly));
}

} // namespace

std::unique_ptr<Orbit> CreateUranianSatelliteOrbit(int number) {
    const Moon& moon = MOONS.at(number);
    return std::make_unique<FormulaOrbit>([&moon](double jd) { return Position(moon, jd); }, TWO_PI / moon.meanMotion,
                                          CachingOrbit::BOUNDING_RADIUS_SLACK * moon.semiMajorAxis);
}

} // namespace Orvane::Astronomy::UranMoonsOrbit
