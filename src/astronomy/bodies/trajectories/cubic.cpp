/*
 * Builds the curve that joins two moving bodies. A body's velocity is estimated from two nearby
 * positions on the side of the date where the craft follows that body, and the curve is then
 * solved to match position and velocity at both ends.
 */
#include "astronomy/bodies/trajectories/cubic.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {
namespace {

MotionState Sample(const IBodyMath& parent, const IBodyMath& body, double jd, double direction) {
    // Looking back makes the step negative, but the difference is divided by that same step, so
    // the velocity still points forwards in time.
    const double step = direction * std::fmin(PathMath::RATE_STEP, PathMath::SamplingStep(body, jd));
    const Vector3D position = OrbitCache::RelativePosition(parent, body, jd);
    return {position, (OrbitCache::RelativePosition(parent, body, jd + step) - position) / step};
}

} // namespace

MotionState MotionState::Leaving(const IBodyMath& parent, const IBodyMath& from, double jd) {
    return Sample(parent, from, jd, -1);
}

MotionState MotionState::Joining(const IBodyMath& parent, const IBodyMath& next, double jd) {
    return Sample(parent, next, jd, 1);
}

Cubic Cubic::Between(const MotionState& start, const MotionState& finish, double duration) {
    // The duration must not be zero. From rest to rest over a distance of 10 in 2 days, the mean
    // velocity is 5, a is -2.5 and b is 7.5; at t = 2 that gives -20 + 30 = 10.
    const Vector3D meanVelocity = (finish.position - start.position) / duration;
    return {(start.velocity + finish.velocity - 2 * meanVelocity) / Square(duration),
            (3 * meanVelocity - finish.velocity - 2 * start.velocity) / duration, start.velocity, start.position};
}

} // namespace Orvane::Astronomy
