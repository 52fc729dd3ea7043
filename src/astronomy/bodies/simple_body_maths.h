/// The body maths of things that never move. They accept every date.
#pragma once

#include "astronomy/bodies/i_body_math.h"

#include <limits>

namespace Orvane::Astronomy {

/// The placeholder of a body that has no theory yet: it sits at its parent's centre.
class DefaultBodyMath : public IBodyMath {
public:
    bool HasRotation() const override { return true; }
    QuaternionD GetSpin(double /*jd*/) const final { return {}; }
    QuaternionD GetEquatorOrientation(double /*jd*/) const final { return {}; }
    Vector3D GetPosition(double /*jd*/) const override { return {}; }
    double OrbitPeriod(double /*jd*/) const override { return 1; }
    double OrbitSize(double /*jd*/) const final { return 1; }
    double RotationPeriod() const override { return 1; }
    double MinValidDate() const final { return AstroConstants::J0001; }
    /// The year 7000.
    double MaxValidDate() const final { return 4277795; }
    bool Validate(double /*jd*/) const final { return true; }
};

/// A named background star.
class StarBodyMath final : public DefaultBodyMath {
public:
    explicit StarBodyMath(Engine::Vector3 position) : _position(position) {}

    bool HasRotation() const override { return false; }
    Vector3D GetPosition(double /*jd*/) const override { return _position; }
    double OrbitPeriod(double /*jd*/) const override { return 0; }
    double RotationPeriod() const override { return std::numeric_limits<double>::max(); }

private:
    Vector3D _position;
};

} // namespace Orvane::Astronomy
