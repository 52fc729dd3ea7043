/// What the catalogued bodies and all trajectory models share: an optional rotation model, an optional cache, and
/// figures that a subclass sets while it is built.
#pragma once

#include "astronomy/bodies/reference_frame.h"
#include "astronomy/theories/rotation/rotation_model.h"

namespace Orvane::Astronomy {

class BaseBodyMath : public IBodyMath {
public:
    ~BaseBodyMath() override;

    bool HasRotation() const override { return _rotation != nullptr; }
    QuaternionD GetSpin(double jd) const override;
    QuaternionD GetEquatorOrientation(double jd) const override;
    double OrbitPeriod(double /*jd*/) const override { return _orbitPeriod; }
    double OrbitSize(double /*jd*/) const override { return _orbitSize; }
    double Curvature() const override { return _curvature; }
    /// Infinite without a rotation model.
    double RotationPeriod() const final;

    double MinValidDate() const final { return _minValidDate; }
    double MaxValidDate() const final { return _maxValidDate; }
    void SetMinValidDate(double jd) { _minValidDate = jd; }
    void SetMaxValidDate(double jd) { _maxValidDate = jd; }

    OrbitCache* Cache() const final { return _cache.get(); }
    void SetCache(std::unique_ptr<OrbitCache> cache) final;

protected:
    BaseBodyMath();
    /// `bodyFrame` is the frame of the rotation model; either may be null.
    BaseBodyMath(std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame);

    double _orbitPeriod = INFINITY;
    double _orbitSize = INFINITY;
    double _curvature = DEFAULT_CURVATURE;

private:
    double _minValidDate = -INFINITY;
    double _maxValidDate = INFINITY;
    std::unique_ptr<RotationModel> _rotation;
    SharedFrame _bodyFrame;
    std::unique_ptr<OrbitCache> _cache;
};

} // namespace Orvane::Astronomy
