/// The base of the series theories. It keeps the answers for the last date, since a frame asks about it many times.
#pragma once

#include "astronomy/theories/orbit.h"

#include <limits>
#include <optional>

namespace Orvane::Astronomy {

class CachingOrbit : public Orbit {
public:
    /// What a theory multiplies its mean distance by to state a bounding radius.
    static constexpr double BOUNDING_RADIUS_SLACK = 1.2;
    /// One minute: the step of the velocity estimate.
    static constexpr double ORBITAL_VELOCITY_DIFF_DELTA = 1.0 / 1440;

    Vector3D positionAtTime(double jd) const final;
    Vector3D velocityAtTime(double jd) const final;
    double getPeriod() const final { return _period; }
    double getBoundingRadius() const final { return _boundingRadius; }

protected:
    CachingOrbit(double period, double boundingRadius) : _period(period), _boundingRadius(boundingRadius) {}

    virtual Vector3D computePosition(double jd) const = 0;
    virtual Vector3D computeVelocity(double jd) const;

private:
    struct Answers {
        double jd = std::numeric_limits<double>::quiet_NaN();
        std::optional<Vector3D> position, velocity;
    };

    Answers& AnswersFor(double jd) const;

    double _period;
    double _boundingRadius;
    mutable Answers _last;
};

} // namespace Orvane::Astronomy
