/*
 * Wraps a body's own position function in a spline and remembers the answer for the last date
 * asked. SetAccuracy sizes the spline from the orbital period and clears that answer; the
 * constructor, SetBodyMath and Recalculate all go through it.
 */
#include "astronomy/bodies/trajectories/orbit_cache.h"

#include "astronomy/bodies/trajectories/stations/stationary_body_math.h"

#include <stdexcept>

namespace Orvane::Astronomy {

OrbitCache::OrbitCache(const IBodyMath& body, PositionFunction parentPosition, bool regularOrbit, double accuracy)
    : _body(&body), _parentPosition(std::move(parentPosition)),
      _spline([this](double jd) { return GetOriginalPosition(jd); }) {
    // SetAccuracy branches on this flag, so it has to be set first.
    _spline.SetRegular(regularOrbit);
    SetAccuracy(accuracy);
}

OrbitCache& OrbitCache::Of(const IBodyMath& body) {
    if (!body.Cache())
        throw std::invalid_argument("a trajectory was given a body that has no orbit cache");
    return *body.Cache();
}

Vector3D OrbitCache::RelativePosition(const IBodyMath& origin, const IBodyMath& body, double jd) {
    return Of(body).GetRealPositionFromCache(jd) - Of(origin).GetRealPositionFromCache(jd);
}

void OrbitCache::SetBodyMath(const IBodyMath& body) {
    _body = &body;
    Recalculate();
}

void OrbitCache::SetAccuracy(double accuracy) {
    _accuracy = accuracy;
    const double period = _body->OrbitPeriod(MidJD());
    if (_spline.Regular()) {
        const bool needsNoStore = period == 0 || dynamic_cast<const StationaryBodyMath*>(_body);
        _spline.SetStep(period / SEGMENTS);
        // Room for three revolutions, 768 nodes.
        _spline.SetHashLimit(needsNoStore ? 1 : 3 * SEGMENTS);
    } else {
        // A period of 160 days at accuracy 0.5 gives a base step of 5 days.
        _spline.SetStep((period > MAX_ORBIT_PERIOD ? MAX_ORBIT_PERIOD : period / 16) * accuracy);
        _spline.SetHashLimit(accuracy == 0 ? 1 : 1000);
    }
    _spline.SetEpsilon(accuracy * 0.001);
    ResetCache();
}

double OrbitCache::MidJD() const {
    const double first = _body->MinValidDate();
    const double last = _body->MaxValidDate();
    if (std::isinf(first))
        return std::isinf(last) ? 0 : last;
    return std::isinf(last) ? first : (first + last) / 2;
}

Vector3D OrbitCache::GetPositionFromCache(double jd) {
    // An empty `_lastJD` equals no date, so a reset forces a fresh answer.
    if (_lastJD != jd) {
        _lastPosition = _accuracy > 0 ? _spline.GetValue(jd) : GetOriginalPosition(jd);
        _lastJD = jd;
    }
    return _lastPosition;
}

} // namespace Orvane::Astronomy
