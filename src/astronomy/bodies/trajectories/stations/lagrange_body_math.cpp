/*
 * Scales the small body's cached position by a fixed coefficient to get the Lagrange point, then
 * adds the optional deviation.
 */
#include "astronomy/bodies/trajectories/stations/lagrange_body_math.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"

namespace Orvane::Astronomy {

double LagrangeBodyMath::PosCoef(double massRatio, int number) {
    // Turns small-to-large into small-to-total. For EARTH_TO_SUN_MASS_RATIO the cube root comes to
    // about 0.01, so L1 lies near 0.99 and L2 near 1.01.
    const double massFraction = massRatio / (massRatio + 1);
    switch (number) {
    case 1: return 1 - std::cbrt(massFraction / 3);
    case 2: return 1 + std::cbrt(massFraction / 3);
    case 3: return -(1 + 5 * massFraction / 12);
    default: return 1;
    }
}

Vector3D LagrangeBodyMath::GetPosition(double jd) const {
    const Vector3D point = OrbitCache::Of(_smallBody).GetPositionFromCache(jd) * _posCoef;
    return GetDeviation ? point + GetDeviation(jd) : point;
}

Vector3D LagrangeBodyMath::LissajoisDeviation(double jd, double fromJD, double period, double amplitude,
                                              double phaseDeg, double kY, double kZ, double cZ) const {
    // The sign turns the axis towards the larger body for L1 and outwards for L2. For L3, whose
    // coefficient is negative, it points to the far side of the larger body.
    const Vector3D awayFromSmallBody = Sign(_posCoef - 1) * _smallBody.GetPosition(jd).Normalized();
    const double angle = (jd - fromJD) * TWO_PI / period;
    const double phase = phaseDeg * DEG_TO_RAD;
    const Vector3D figure(-std::sin(angle + phase), std::cos(phase + kY * angle), cZ * std::cos(kZ * angle));
    return QuaternionD::LookRotation(awayFromSmallBody) * figure * amplitude;
}

} // namespace Orvane::Astronomy
