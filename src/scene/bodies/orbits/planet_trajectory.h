/// A body's orbit as the scene draws it: its theory smoothed by a spline, and a line of one revolution that fades
/// behind the body. When time runs faster than a revolution a second, the line freezes into a solid ring.
/// Positions are Earth radii from the parent.
#pragma once

#include "astronomy/bodies/i_body_math.h"
#include "render/lines/gl_line.h"
#include "scene/bodies/orbits/orbit_samples.h"

namespace Orvane::Skyloom {

class PlanetTrajectory {
public:
    /// `simpleOrbit` samples evenly in time, which suits nearly round orbits.
    PlanetTrajectory(std::shared_ptr<Astronomy::IBodyMath> math, bool simpleOrbit);

    const Astronomy::IBodyMath& ObjectMath() const { return *_math; }
    void SetBodyMath(std::shared_ptr<Astronomy::IBodyMath> math);
    /// Scales the spline's tolerance, and the step of an adaptive orbit.
    void SetAccuracy(double accuracy);

    /// As of the real present; 0 for a body that stands still.
    double OrbitPeriod() const { return _period; }
    float OrbitSize() const { return _size; }
    double RotationPeriod() const { return _math->RotationPeriod(); }
    bool IsValid(double jd) const { return _math->Validate(jd); }
    Engine::Quaternion GetLocalRotation(double jd) const;
    MathLib::Vector3D GetOriginalPosition(double jd) const { return _math->GetPosition(jd); }
    MathLib::Vector3D GetSplinedPosition(double jd) const { return _spline.GetValue(jd); }
    /// A hundredth of a revolution on.
    MathLib::Vector3D GetPositionInNearestFuture(double jd) const { return GetSplinedPosition(jd + _period / 100); }

    /// The three steps of a frame, in their order.
    void UpdateOrbitVisibility(double jdPerSecond);
    void CalculateOrbitData(double jd);
    void UpdateOrbitRenderer(GLLine& line, bool visible);

    /// Where the body is drawn; zero before the first sampling. As the orbit freezes it runs round one last time.
    Engine::Vector3 NearestOrbitPoint() const;
    /// Of the orbit's plane.
    Engine::Vector3 Normal() const { return _normal; }
    /// 1 normally, 0 once the orbit is frozen.
    float OrbitAlphaInv() const { return _orbitAlphaInv; }

private:
    enum class Phase { Steady, Freezing, Thawing };

    void Recalculate();
    void RecalcColors();

    std::shared_ptr<Astronomy::IBodyMath> _math;
    bool _uniform;
    double _period = 0;
    float _size = 0;
    /// Asking it fills its cache.
    mutable MathLib::SplineD _spline{nullptr};
    std::optional<OrbitSamples> _samples;
    std::optional<double> _sampledDate;
    std::shared_ptr<std::vector<ColorByte>> _colors = std::make_shared<std::vector<ColorByte>>();
    Engine::Vector3 _normal;
    float _orbitAlphaInv = 1;
    Phase _phase = Phase::Steady;
};

} // namespace Orvane::Skyloom
