/*
 * Fixes a point in the parent's own axes once, and turns it with the parent's rotation at every
 * date asked.
 */
#include "astronomy/bodies/trajectories/stations/stationary_body_math.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {

StationaryBodyMath::StationaryBodyMath(const IBodyMath& parent, double latitude, double longitude, double altitude)
    : _parent(parent), _originalPosition(MathEx::LonLatDegToDecart(longitude, latitude) * altitude) {
    _orbitSize = altitude;
    _orbitPeriod = std::abs(parent.RotationPeriod());
}

QuaternionD StationaryBodyMath::GetEquatorOrientation(double jd) const {
    const Vector3D position = GetPosition(jd);
    // Up points away from the parent's centre; the forward direction is merely some perpendicular,
    // so the heading carries no meaning.
    const QuaternionD upright = QuaternionD::LookRotation(position.Orthogonal().Normalized(), position.Normalized());
    return QuaternionD::Conjugate(QuaternionD::Rh2Lh2(upright));
}

} // namespace Orvane::Astronomy
