/// A conic of any eccentricity around the Sun, given the way comets are catalogued: by the time of perihelion.
#pragma once

#include "astronomy/theories/orbit.h"

namespace Orvane::Astronomy {

class CometOrbit final : public Orbit {
public:
    /// Astronomical units, degrees, a Julian date and degrees per day.
    CometOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
               double argOfPerhelion, double timeAtPerihelion, double meanMotion);

    Vector3D positionAtTime(double jd) const override { return positionAtE(eccentricAnomaly(jd - _timeAtPerihelion)); }
    /// Always zero.
    Vector3D velocityAtTime(double /*jd*/) const override { return {}; }
    /// Both are infinite for an open orbit.
    double getPeriod() const override;
    double getBoundingRadius() const override;
    bool isPeriodic() const override { return _eccentricity < 1; }

private:
    /// For a parabola, the tangent of half the true anomaly.
    double eccentricAnomaly(double daysSincePerihelion) const;
    Vector3D positionAtE(double anomaly) const;

    double _pericenterKm;
    double _eccentricity;
    double _timeAtPerihelion;
    /// Radians per day.
    double _meanMotion;
    QuaternionD _planeRotation;
};

} // namespace Orvane::Astronomy
