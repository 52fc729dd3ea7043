/*
 * Holds the default cache setter, which discards what it is given, and the conversion of a body's
 * orientation into scene axes.
 */
#include "astronomy/bodies/i_body_math.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"

namespace Orvane::Astronomy {

void IBodyMath::SetCache(std::unique_ptr<OrbitCache> /*cache*/) {}

QuaternionD LocalRotation(const IBodyMath& body, double jd) {
    if (!body.HasRotation())
        return QuaternionD::Identity();
    // Equator orientation acts first, then spin; the conjugate reverses the pair to lead from the
    // body outwards.
    return QuaternionD::Rh2Lh2(QuaternionD::Conjugate(body.GetSpin(jd) * body.GetEquatorOrientation(jd)));
}

} // namespace Orvane::Astronomy
