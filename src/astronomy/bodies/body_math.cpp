/*
 * Ties a body's orbit theory and rotation model to the frames they are given in. The constructors
 * that take a parent wrap it in a frame for its equator and delegate to the one that takes both
 * frames.
 */
#include "astronomy/bodies/body_math.h"

namespace Orvane::Astronomy {

const SharedFrame& BodyMath::EquatorFrame() {
    // Made on the first call and then shared by every body that uses it.
    static const SharedFrame frame = std::make_shared<J2000EquatorFrame>();
    return frame;
}

const SharedFrame& BodyMath::EclipticFrame() {
    static const SharedFrame frame = std::make_shared<J2000EclipticFrame>();
    return frame;
}

BodyMath::BodyMath(std::unique_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame,
                   SharedFrame orbitFrame)
    : BaseBodyMath(std::move(rotation), std::move(bodyFrame)), _orbit(std::move(orbit)),
      _orbitFrame(std::move(orbitFrame)) {
    // Read through the member, since the parameter is empty once moved from; the orbit must not be
    // null.
    _orbitPeriod = _orbit->getPeriod();
    _orbitSize = _orbit->getBoundingRadius() * AstroConstants::EARTH_RADIUS_KM_INVERSE;
}

BodyMath::BodyMath(std::unique_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame,
                   const IBodyMath& parent)
    : BodyMath(std::move(orbit), std::move(rotation), std::move(bodyFrame),
               std::make_shared<BodyMeanEquatorFrame>(parent)) {}

BodyMath::BodyMath(std::unique_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, const IBodyMath& parent)
    : BodyMath(std::move(orbit), std::move(rotation), std::make_shared<BodyMeanEquatorFrame>(parent), parent) {}

} // namespace Orvane::Astronomy
