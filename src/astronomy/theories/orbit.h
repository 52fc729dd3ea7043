/// An orbit theory: where a body is relative to its primary at a Julian date, which is used as given (the clock's UTC).
/// Lengths are kilometres and times days; vectors are in theory axes (x, z, -y). One thread at a time.
#pragma once

#include "astronomy/astro_constants.h"

namespace Orvane::Astronomy {

class Orbit {
public:
    struct DateRange {
        double begin = 0, end = 0;
    };

    virtual ~Orbit() = default;

    virtual Vector3D positionAtTime(double jd) const = 0;
    virtual Vector3D velocityAtTime(double jd) const = 0;
    virtual double getPeriod() const = 0;
    /// The largest distance from the primary, as the theory states it.
    virtual double getBoundingRadius() const = 0;
    virtual bool isPeriodic() const { return true; }
    /// Empty when the theory answers for any date.
    virtual DateRange getValidRange() const { return {}; }
};

} // namespace Orvane::Astronomy
