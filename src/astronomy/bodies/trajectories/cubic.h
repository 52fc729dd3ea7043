/// The cubic curve in space that the spline-based trajectories are made of.
#pragma once

#include "astronomy/bodies/i_body_math.h"

namespace Orvane::Astronomy {

/// Relative to a trajectory's parent, in scene units and scene units per day.
struct MotionState {
    Vector3D position, velocity;

    /// Of `from` as a craft leaves it, looking back. Both bodies need an OrbitCache.
    static MotionState Leaving(const IBodyMath& parent, const IBodyMath& from, double jd);
    /// Of `next` as a craft joins it, looking ahead.
    static MotionState Joining(const IBodyMath& parent, const IBodyMath& next, double jd);
};

struct Cubic {
    /// The coefficients of t cubed, t squared, t and 1.
    Vector3D a, b, velocity, position;

    /// The Hermite curve from `start` at t = 0 to `finish` at t = `duration`.
    static Cubic Between(const MotionState& start, const MotionState& finish, double duration);
    Vector3D At(double t) const { return ((a * t + b) * t + velocity) * t + position; }
};

} // namespace Orvane::Astronomy
