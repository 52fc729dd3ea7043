/*
 * Builds the frame rotations and year dates that need calls beyond the header's plain constants.
 */
#include "astronomy/astro_constants.h"

#include "astronomy/time/astro_date.h"

namespace Orvane::Astronomy::AstroConstants {

using Engine::Quaternion;
using Engine::Vector3;

QuaternionD J2000EquatorFrameRotD() {
    return QuaternionD::XRotation(J2000_OBLIQUITY_RAD);
}

Quaternion J2000EquatorFrameRot() {
    return Quaternion::AngleAxis(J2000_OBLIQUITY_DEG, Vector3::Right());
}

Quaternion GalaxyRotation() {
    return Quaternion::Euler(59.57f, 102.67f, 10.98f);
}

Quaternion GalaToScreen() {
    // The right factor applies first: the cloud's own turn, then the galaxy's.
    return GalaxyRotation() * Quaternion::Euler(-90, 180, 0);
}

double YearToJD(int year) {
    // Year 2001 gives 2451910.5, the value of J2001.
    return AstroDate(year, 1, 1).ToJD();
}

} // namespace Orvane::Astronomy::AstroConstants
