/// A steady spin, counted from J2000, about a fixed pole. Its body frame is the J2000 ecliptic.
#pragma once

#include "astronomy/theories/rotation/rotation_model.h"

namespace Orvane::Astronomy {

class SimpleRotationModel final : public RotationModel {
public:
    /// The pole is in degrees: J2000 equatorial coordinates, or ecliptic ones. A negative period turns backwards.
    SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic = false);

    QuaternionD ComputeSpin(double jd) const override;
    QuaternionD ComputeEquatorOrientation(double /*jd*/) const override { return _orientation; }
    double Period() const override { return _period; }

private:
    double _period;
    QuaternionD _orientation;
};

} // namespace Orvane::Astronomy
