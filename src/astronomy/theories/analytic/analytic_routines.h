/// What the low-precision theories of J. Meeus, Astronomical Formulae for Calculators, share. Angles are radians unless
/// said otherwise, and `t` counts Julian centuries from 1900 January 0.5.
#pragma once

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::Analytic {

inline constexpr double EPOCH = 2415020;

constexpr double CenturiesSince1900(double jd) {
    return (jd - EPOCH) / AstroConstants::DAYS_PER_CENTURY;
}
/// The degrees left over after the whole turns; negative for negative turns.
inline double TurnsToDegrees(double turns) {
    return 360 * (turns - std::trunc(turns));
}
/// In [0, y) for x >= 0, and in (0, y] for x < 0.
double Pfmod(double x, double y);

struct Anomalies {
    double trueAnomaly, eccentricAnomaly;
};
Anomalies anomaly(double meanAnomaly, double eccentricity);
double meanAnomalySun(double t);

/// The arguments of the outer planets' perturbations: a time, and the mean longitudes of Jupiter to Neptune.
struct OuterArguments {
    double nu, p, q, s, g;
};
OuterArguments AuxJSun(double t);

double Obliquity(double t);
struct NutationAngles {
    double obliquity, longitude;
};
NutationAngles Nutation(double t);

struct Equatorial {
    double ra, dec;
};
/// With the true obliquity of 1900, whatever the date. The right ascension is in 0..2 pi.
Equatorial EclipticToEquatorial(double latitude, double longitude);
/// Precession by the IAU 1976 angles. The right ascension is not reduced.
Equatorial EpochConvert(double jdFrom, double jdTo, Equatorial direction);

} // namespace Orvane::Astronomy::Analytic
