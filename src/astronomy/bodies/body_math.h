/// The body math of every catalogued body: an orbit theory and a rotation model, each in its own frame. It accepts
/// every date.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/theories/orbit.h"

namespace Orvane::Astronomy {

class BodyMath final : public BaseBodyMath {
public:
    static const SharedFrame& EquatorFrame();
    static const SharedFrame& EclipticFrame();

    BodyMath(std::unique_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame,
             SharedFrame orbitFrame);
    /// The orbit is referred to the equator of `parent`, which must outlive this.
    BodyMath(std::unique_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame,
             const IBodyMath& parent);
    /// So is the rotation.
    BodyMath(std::unique_ptr<Orbit> orbit, std::unique_ptr<RotationModel> rotation, const IBodyMath& parent);

    Vector3D GetPosition(double jd) const override { return _orbitFrame->ToScene(_orbit->positionAtTime(jd), jd); }

private:
    std::unique_ptr<Orbit> _orbit;
    SharedFrame _orbitFrame;
};

} // namespace Orvane::Astronomy
