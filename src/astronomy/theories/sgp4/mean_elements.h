/// What the near-earth and the deep-space halves of SGP4 share. Lengths are Earth radii, times minutes, angles radians.
#pragma once

#include <cmath>

namespace Orvane::Astronomy::Sgp4 {

/// The WGS 72 Earth, which element sets are fitted with.
inline constexpr double RADIUS_KM = 6378.135;
inline constexpr double FLATTENING = 1 / 298.26;
inline constexpr double J2 = 0.001082616;
inline constexpr double J3 = -0.00000253881;
inline constexpr double J4 = -0.00000165597;
/// The square root of its gravitational parameter, 398600.8 km^3/s^2.
inline constexpr double KE = 0.07436691613317342;

struct MeanElements {
    double eccentricity = 0, inclination = 0, node = 0, perigee = 0, anomaly = 0, motion = 0;
};

inline double SemiMajorAxis(double meanMotion) {
    return std::pow(KE / meanMotion, 2.0 / 3);
}

/// Greenwich mean sidereal time (IAU 1982).
double SiderealTime(double jd);

} // namespace Orvane::Astronomy::Sgp4
