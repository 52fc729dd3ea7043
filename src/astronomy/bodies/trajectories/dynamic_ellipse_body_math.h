/// A Kepler orbit whose elements are functions of the date, and whose revolutions may each have their own length.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/path_math.h"
#include "astronomy/theories/elliptical_orbit.h"

#include <vector>

namespace Orvane::Astronomy {

class DynamicEllipseBodyMath final : public BaseBodyMath {
public:
    DynamicEllipseBodyMath(EllipticalOrbit orbit, SharedFrame orbitFrame)
        : _orbit(std::move(orbit)), _orbitFrame(std::move(orbitFrame)) {}

    Vector3D GetPosition(double jd) const override;
    double OrbitPeriod(double jd) const override;
    /// The apocentre distance.
    double OrbitSize(double jd) const override;

    /// The ascending dates at which revolutions begin. With fewer than two, the orbit's own epoch and period hold.
    const std::vector<double>& Epoches() const { return _epoches; }
    void SetEpoches(std::vector<double> epoches) { _epoches = std::move(epoches); }
    size_t EpochIndex(double jd) const;
    /// Lays out revolutions by Kepler's third law, and answers the last epoch: within half a revolution of `toJD`,
    /// unless the orbit opens or collapses first, or a million revolutions do not get there.
    double CalculateDynamicPeriods(double fromJD, double toJD);

    /// Radians.
    PathMath::Hook<double> GetInclination, GetAscendingNode, GetArgPeriapsis, GetMeanAnomalyInEpoch;
    /// Takes precedence over the three angles of the plane.
    PathMath::Hook<QuaternionD> GetPlaneRotation;
    /// Kilometres.
    PathMath::Hook<double> GetPericenter;
    PathMath::Hook<double> GetEccentricity;
    /// Added to the position, in scene units and axes.
    PathMath::Hook<Vector3D> GetCorrection;

private:
    /// The orbit with the size and eccentricity of that date.
    EllipticalOrbit ShapeAt(double jd) const;

    EllipticalOrbit _orbit;
    SharedFrame _orbitFrame;
    std::vector<double> _epoches;
};

} // namespace Orvane::Astronomy
