/*
 * Answers position and velocity queries from a store for one date, computing each on first
 * request.
 */
#include "astronomy/theories/caching_orbit.h"

namespace Orvane::Astronomy {

CachingOrbit::Answers& CachingOrbit::AnswersFor(double jd) const {
    // A stored NaN equals nothing, so the first query resets too.
    if (_last.jd != jd)
        _last = {jd};
    return _last;
}

Vector3D CachingOrbit::positionAtTime(double jd) const {
    auto& position = AnswersFor(jd).position;
    if (!position)
        position = computePosition(jd);
    return *position;
}

Vector3D CachingOrbit::velocityAtTime(double jd) const {
    auto& velocity = AnswersFor(jd).velocity;
    if (!velocity)
        velocity = computeVelocity(jd);
    return *velocity;
}

Vector3D CachingOrbit::computeVelocity(double jd) const {
    const Vector3D now = positionAtTime(jd);
    // Going through positionAtTime here would replace the stored date while velocityAtTime holds a
    // reference into it.
    return (computePosition(jd + ORBITAL_VELOCITY_DIFF_DELTA) - now) / ORBITAL_VELOCITY_DIFF_DELTA;
}

} // namespace Orvane::Astronomy
