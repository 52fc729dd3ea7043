/// A body's ephemeris: where it is relative to its parent, and how it is turned, at a UTC Julian date.
///
/// Lengths are scene units (Earth radii) and times days. Positions are in the scene's left-handed axes: the J2000
/// ecliptic's (x, y, z) lands at (-x, z, -y). Spin and equator orientation stay in the right-handed theory axes
/// (x, z, -y); LocalRotation converts them. Main thread only, since theories remember their last date.
#pragma once

#include "astronomy/astro_constants.h"

#include <memory>

namespace Orvane::Astronomy {

class OrbitCache;

class IBodyMath {
public:
    static constexpr double DEFAULT_CURVATURE = 100;

    IBodyMath() = default;
    IBodyMath(const IBodyMath&) = delete;
    IBodyMath& operator=(const IBodyMath&) = delete;
    virtual ~IBodyMath() = default;

    /// When false, do not ask for the next two: the satellites throw std::logic_error.
    virtual bool HasRotation() const = 0;
    virtual QuaternionD GetSpin(double jd) const = 0;
    virtual QuaternionD GetEquatorOrientation(double jd) const = 0;
    virtual Vector3D GetPosition(double jd) const = 0;

    virtual double OrbitPeriod(double jd) const = 0;
    virtual double OrbitSize(double jd) const = 0;
    /// A hint of how sharply the path bends.
    virtual double Curvature() const { return DEFAULT_CURVATURE; }
    virtual double RotationPeriod() const = 0;

    virtual double MinValidDate() const = 0;
    virtual double MaxValidDate() const = 0;
    virtual bool Validate(double jd) const { return MinValidDate() <= jd && jd <= MaxValidDate(); }

    /// Null unless one was attached. Body maths that cannot be part of a trajectory ignore what they are given.
    virtual OrbitCache* Cache() const { return nullptr; }
    virtual void SetCache(std::unique_ptr<OrbitCache> cache);
};

/// Carries directions fixed to the body (as MathEx::LonLatDegToDecart gives them) into the scene. The identity for a
/// body without rotation.
QuaternionD LocalRotation(const IBodyMath& body, double jd);

} // namespace Orvane::Astronomy
