/// An object that stays over one point of its parent's surface, standing upright.
#pragma once

#include "astronomy/bodies/base_body_math.h"

namespace Orvane::Astronomy {

class StationaryBodyMath final : public BaseBodyMath {
public:
    /// Degrees; `altitude` is the distance from the centre of `parent`, which must outlive this.
    StationaryBodyMath(const IBodyMath& parent, double latitude, double longitude, double altitude);

    bool HasRotation() const override { return true; }
    QuaternionD GetEquatorOrientation(double jd) const override;
    Vector3D GetPosition(double jd) const override { return LocalRotation(_parent, jd) * _originalPosition; }

private:
    const IBodyMath& _parent;
    Vector3D _originalPosition;
};

} // namespace Orvane::Astronomy
