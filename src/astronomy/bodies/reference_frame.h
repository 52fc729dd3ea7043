/// The frames that orbits and rotation models are given in.
#pragma once

#include "astronomy/bodies/i_body_math.h"

#include <optional>

namespace Orvane::Astronomy {

class ReferenceFrame {
public:
    virtual ~ReferenceFrame() = default;

    /// Carries vectors from the J2000 ecliptic into this frame, both in theory axes.
    virtual QuaternionD getOrientation(double jd) const = 0;

    /// From kilometres in this frame's theory axes to scene units and axes.
    Vector3D ToScene(Vector3D kilometres, double jd) const {
        const Vector3D v =
            QuaternionD::Conjugate(getOrientation(jd)) * (kilometres * AstroConstants::EARTH_RADIUS_KM_INVERSE);
        return {-v.x, v.y, v.z};
    }
};

using SharedFrame = std::shared_ptr<const ReferenceFrame>;

class J2000EclipticFrame final : public ReferenceFrame {
public:
    QuaternionD getOrientation(double /*jd*/) const override { return AstroConstants::J2000EclipticFrameRotD(); }
};

class J2000EquatorFrame final : public ReferenceFrame {
public:
    QuaternionD getOrientation(double /*jd*/) const override { return AstroConstants::J2000EquatorFrameRotD(); }
};

/// The equator of another body, which must outlive the frame: at the date asked for, or frozen at an epoch.
class BodyMeanEquatorFrame final : public ReferenceFrame {
public:
    explicit BodyMeanEquatorFrame(const IBodyMath& equatorObject, std::optional<double> freezeEpoch = {})
        : _equatorObject(equatorObject), _freezeEpoch(freezeEpoch) {}

    QuaternionD getOrientation(double jd) const override {
        return _equatorObject.GetEquatorOrientation(_freezeEpoch.value_or(jd));
    }

private:
    const IBodyMath& _equatorObject;
    std::optional<double> _freezeEpoch;
};

} // namespace Orvane::Astronomy
