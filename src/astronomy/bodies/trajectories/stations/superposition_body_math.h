/// One motion carried along by another: the sum of two positions. Both bodies must outlive it.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

class SuperpositionBodyMath final : public BaseBodyMath {
public:
    SuperpositionBodyMath(const IBodyMath& parentBody, const IBodyMath& childBody)
        : _parent(parentBody), _child(childBody) {
        // The sum needs both positions, so the valid range is the overlap: 0 to 100 and 50 to 200
        // leave 50 to 100.
        SetMinValidDate(std::fmax(_parent.MinValidDate(), _child.MinValidDate()));
        SetMaxValidDate(std::fmin(_parent.MaxValidDate(), _child.MaxValidDate()));
        _curvature = PathMath::TRANSFER_CURVATURE;
    }

    // Both are asked directly, so this class itself requires no OrbitCache on either.
    Vector3D GetPosition(double jd) const override { return _parent.GetPosition(jd) + _child.GetPosition(jd); }
    double OrbitPeriod(double jd) const override { return std::fmax(_parent.OrbitPeriod(jd), _child.OrbitPeriod(jd)); }
    // Two motions reach farthest when they line up, and then their distances add.
    double OrbitSize(double jd) const override { return _parent.OrbitSize(jd) + _child.OrbitSize(jd); }

private:
    const IBodyMath& _parent;
    const IBodyMath& _child;
};

} // namespace Orvane::Astronomy
