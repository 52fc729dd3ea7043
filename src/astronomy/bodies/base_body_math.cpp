/*
 * Computes a body's spin, equator orientation and rotation period from a rotation model that may
 * be null. Without one the body does not turn: both rotations are the identity, whatever its
 * frame, and the period is infinite.
 */
#include "astronomy/bodies/base_body_math.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"

namespace Orvane::Astronomy {

BaseBodyMath::BaseBodyMath() = default;

BaseBodyMath::BaseBodyMath(std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame)
    : _rotation(std::move(rotation)), _bodyFrame(std::move(bodyFrame)) {}

BaseBodyMath::~BaseBodyMath() = default;

QuaternionD BaseBodyMath::GetSpin(double jd) const {
    return _rotation ? _rotation->ComputeSpin(jd) : QuaternionD::Identity();
}

QuaternionD BaseBodyMath::GetEquatorOrientation(double jd) const {
    if (!_rotation)
        return QuaternionD::Identity();
    // From the ecliptic into the body frame first, and from there to the equator.
    const QuaternionD equator = _rotation->ComputeEquatorOrientation(jd);
    return _bodyFrame ? equator * _bodyFrame->getOrientation(jd) : equator;
}

double BaseBodyMath::RotationPeriod() const {
    // Infinity makes a rate of 360 / period come out as zero.
    return _rotation ? _rotation->Period() : INFINITY;
}

void BaseBodyMath::SetCache(std::unique_ptr<OrbitCache> cache) {
    // The previous cache, if any, is destroyed here.
    _cache = std::move(cache);
}

} // namespace Orvane::Astronomy
