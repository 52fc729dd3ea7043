/// The Moon by the complete theory ELP-2000/82B (M. Chapront-Touzé and J. Chapront, A&A 124, 50, 1983), in the ecliptic
/// frame of J2000. The theory is evaluated on a grid of whole hours that follows the dates asked for, and interpolated
/// in between; a jump of more than two hours starts a new grid and so gets an exact answer.
#pragma once

#include "astronomy/theories/caching_orbit.h"

namespace Orvane::Astronomy {

class LunarElp82Orbit final : public CachingOrbit {
public:
    static constexpr double PERIOD = 27.321661;
    static constexpr double BOUNDING_RADIUS = 486604.8;

    LunarElp82Orbit() : CachingOrbit(PERIOD, BOUNDING_RADIUS) {}

    /// One full evaluation at `t` Julian centuries from J2000, in the ecliptic of date: longitude (x, radians, not
    /// reduced to one turn), latitude (y, radians) and distance (z, astronomical units).
    static Vector3D GetElp82bSphericalCoor(double t);

private:
    struct GridPoint {
        double t;
        Vector3D coordinates;
    };

    Vector3D computePosition(double jd) const override;
    Vector3D CalcInterpolatedElements(double t) const;

    mutable std::optional<GridPoint> _earlier, _anchor, _later;
};

} // namespace Orvane::Astronomy
