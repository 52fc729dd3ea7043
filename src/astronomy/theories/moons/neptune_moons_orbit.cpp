/*
 * Places Triton on a circle whose node drifts, then tilts that circle by Neptune's slowly swinging
 * pole and turns the result to theory axes.
 */
#include "astronomy/theories/moons/neptune_moons_orbit.h"

#include "astronomy/theories/formula_orbit.h"
#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::NeptuneMoonsOrbit {
namespace {

constexpr double DISTANCE = 354800;

Vector3D TritonPosition(double jd) {
    const double days = jd - 2433282.5;
    const double argument = 200.913 + 61.2588532 * days;
    const double node = 151.401 + 0.57806 * days / AstroConstants::DAYS_PER_YEAR;
    const QuaternionD orbit =
        QuaternionD::XRotation(-158.996 * DEG_TO_RAD) * QuaternionD::ZRotation(-node * DEG_TO_RAD);

    const double n = 359.28 + 54.308 * Centuries(jd);
    const double poleRa = 298.72 + 2.58 * sinD(n) - 0.04 * sinD(2 * n);
    // When Centuries(jd) is 0, n is 359.28, so the declination is 42.63 - 1.9 - 0.01 = 40.72 and
    // the tilt below 49.28 degrees.
    const double poleDec = 42.63 - 1.9 * cosD(n) - 0.01 * cosD(2 * n);
    const QuaternionD pole =
        QuaternionD::XRotation((90 - poleDec) * DEG_TO_RAD) * QuaternionD::ZRotation((poleRa - 90) * DEG_TO_RAD);
    return ToTheoryAxes(pole * orbit * Vector3D(cosD(argument), sinD(argument), 0) * DISTANCE);
}

} // namespace

std::unique_ptr<Orbit> TritonOrbit() {
    // The distance is constant, so the circle's radius with some slack bounds it.
    return std::make_unique<FormulaOrbit>(TritonPosition, 5.877, CachingOrbit::BOUNDING_RADIUS_SLACK * DISTANCE);
}

} // namespace Orvane::Astronomy::NeptuneMoonsOrbit
