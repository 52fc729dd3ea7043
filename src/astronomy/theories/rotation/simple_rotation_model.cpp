/*
 * Turns a fixed pole into a constant orientation once, in the constructor, so that only the spin
 * depends on the date.
 */
#include "astronomy/theories/rotation/simple_rotation_model.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic)
    : _period(period), _orientation(QuaternionD::ZRotation((90 - northPoleDec) * DEG_TO_RAD) *
                                    QuaternionD::YRotation(-northPoleRA * DEG_TO_RAD)) {
    // The rightmost rotation acts first: ecliptic vectors must reach the equator before the turns
    // by the pole's equatorial coordinates make sense.
    if (!ecliptic)
        _orientation = _orientation * AstroConstants::J2000EquatorFrameRotD();
}

QuaternionD SimpleRotationModel::ComputeSpin(double jd) const {
    return QuaternionD::YRotation(-TWO_PI * MathEx::Remainder((jd - AstroConstants::J2000) / _period, 1.0));
}

} // namespace Orvane::Astronomy
