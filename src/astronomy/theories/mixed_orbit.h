/// A series theory between two dates, continued before and after by the ellipses that touch it at those dates.
#pragma once

#include "astronomy/theories/elliptical_orbit.h"

#include <memory>

namespace Orvane::Astronomy {

class MixedOrbit final : public Orbit {
public:
    /// `mass` is the central body's, in kilograms.
    MixedOrbit(std::unique_ptr<Orbit> primary, double begin, double end, double mass);

    Vector3D positionAtTime(double jd) const override { return OrbitAt(jd).positionAtTime(jd); }
    Vector3D velocityAtTime(double jd) const override { return OrbitAt(jd).velocityAtTime(jd); }
    double getPeriod() const override { return _primary->getPeriod(); }
    double getBoundingRadius() const override;

    /// The ellipse through a position (km) and velocity (km/s, not per day) in theory axes at the date `jd`.
    static EllipticalOrbit StateVectorToOrbit(Vector3D position, Vector3D velocity, double mass, double jd);

private:
    const Orbit& OrbitAt(double jd) const;

    std::unique_ptr<Orbit> _primary;
    double _begin;
    double _end;
    EllipticalOrbit _beforeApprox;
    EllipticalOrbit _afterApprox;
};

} // namespace Orvane::Astronomy
