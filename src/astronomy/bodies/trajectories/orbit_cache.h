/// Answers a body's position from a spline instead of its theory, and knows its absolute position. The trajectory
/// models read other bodies through their caches, so whoever builds a path attaches one to each body it touches.
#pragma once

#include "astronomy/bodies/i_body_math.h"
#include "mathlib/numeric/splined.h"

namespace Orvane::Astronomy {

class OrbitCache {
public:
    using PositionFunction = std::function<Vector3D(double jd)>;

    /// Nodes per revolution of a regular orbit.
    static constexpr int SEGMENTS = 256;
    /// Days; the base step of an irregular orbit with a longer period.
    static constexpr double MAX_ORBIT_PERIOD = 365250;

    /// `body` must outlive the cache. `parentPosition` is absolute; without it the parent is at the origin. An
    /// irregular orbit's spline refines itself. An `accuracy` of 0 bypasses the spline.
    OrbitCache(const IBodyMath& body, PositionFunction parentPosition, bool regularOrbit, double accuracy);
    OrbitCache(const OrbitCache&) = delete;
    OrbitCache& operator=(const OrbitCache&) = delete;

    /// The cache of `body`; throws std::invalid_argument when it has none.
    static OrbitCache& Of(const IBodyMath& body);
    /// Where `body` is as seen from `origin`, through both their caches.
    static Vector3D RelativePosition(const IBodyMath& origin, const IBodyMath& body, double jd);

    void SetBodyMath(const IBodyMath& body);
    /// Forgets the spline's nodes and the last answer.
    void Recalculate() { SetAccuracy(_accuracy); }
    /// Forgets the last answer.
    void ResetCache() { _lastJD.reset(); }
    double Accuracy() const { return _accuracy; }
    void SetAccuracy(double accuracy);
    /// The middle of the body's valid range, or its only finite end, or 0.
    double MidJD() const;

    /// Relative to the parent.
    Vector3D GetPositionFromCache(double jd);
    Vector3D GetRealPositionFromCache(double jd) { return GetPositionFromCache(jd) + ParentPosition(jd); }
    Vector3D GetOriginalPosition(double jd) const { return _body->GetPosition(jd); }
    Vector3D ParentPosition(double jd) const { return _parentPosition ? _parentPosition(jd) : Vector3D(); }

    bool IsValid(double jd) const { return _body->Validate(jd); }
    double OrbitPeriod(double jd) const { return _body->OrbitPeriod(jd); }
    double OrbitSize(double jd) const { return _body->OrbitSize(jd); }
    double RotationPeriod() const { return _body->RotationPeriod(); }
    QuaternionD GetLocalRotation(double jd) const { return LocalRotation(*_body, jd); }

private:
    const IBodyMath* _body;
    PositionFunction _parentPosition;
    MathLib::SplineD _spline;
    double _accuracy = 1;
    std::optional<double> _lastJD;
    Vector3D _lastPosition;
};

} // namespace Orvane::Astronomy
