/// The Earth: a uniform sidereal spin about an axis that follows the long-term precession P03LP (after J. Vondrák,
/// N. Capitaine and P. Wallace, A&A 534, A22, 2011), without nutation. Its body frame is the J2000 ecliptic.
#pragma once

#include "astronomy/theories/rotation/rotation_model.h"

namespace Orvane::Astronomy {

/// The pole of the ecliptic of date, in arcseconds: the sine of its tilt times the sine and cosine of its node.
struct EclipticPole {
    double PA, QA;

    static EclipticPole EclipticPrecession_P03LP(double centuries);
};

/// The general precession in longitude and the obliquity, in arcseconds.
struct PrecessionAngles {
    double pA, epsA;

    static PrecessionAngles PrecObliquity_P03LP(double centuries);
};

class EarthRotationModel final : public RotationModel {
public:
    QuaternionD ComputeSpin(double jd) const override;
    /// Stands still beyond 500,000 years from J2000.
    QuaternionD ComputeEquatorOrientation(double jd) const override;
    double Period() const override;
};

} // namespace Orvane::Astronomy
