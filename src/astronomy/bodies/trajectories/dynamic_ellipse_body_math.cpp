/*
 * Evaluates a Kepler orbit afresh for each date, on a copy of the base orbit whose elements are
 * replaced by the hooks that are set. Where revolutions have been laid out, the one that holds the
 * date supplies the epoch and period. CalculateDynamicPeriods reads the size and eccentricity
 * hooks, so they must be set before it is called, and changing them later leaves the revolutions
 * as they were.
 */
#include "astronomy/bodies/trajectories/dynamic_ellipse_body_math.h"

namespace Orvane::Astronomy {
namespace {

constexpr size_t MAX_REVOLUTIONS = 1'000'000;

// An unset hook leaves the element as it is in the base orbit.
template <class Value>
void Apply(const PathMath::Hook<Value>& hook, double jd, Value& element) {
    if (hook)
        element = hook(jd);
}

double SemiMajorAxis(const EllipticalOrbit& orbit) {
    return orbit.pericenterDistance / (1 - orbit.eccentricity);
}

} // namespace

EllipticalOrbit DynamicEllipseBodyMath::ShapeAt(double jd) const {
    EllipticalOrbit orbit = _orbit;
    Apply(GetPericenter, jd, orbit.pericenterDistance);
    Apply(GetEccentricity, jd, orbit.eccentricity);
    return orbit;
}

Vector3D DynamicEllipseBodyMath::GetPosition(double jd) const {
    EllipticalOrbit orbit = ShapeAt(jd);
    Apply(GetInclination, jd, orbit.inclination);
    Apply(GetAscendingNode, jd, orbit.ascendingNode);
    Apply(GetArgPeriapsis, jd, orbit.argOfPeriapsis);
    // The plane's rotation is derived from the three angles, so it is refreshed once they have
    // changed. The hook for the whole rotation has to come after this, or the refresh would
    // overwrite it.
    if (GetInclination || GetAscendingNode || GetArgPeriapsis)
        orbit.RefreshPlaneRotation();
    Apply(GetPlaneRotation, jd, orbit.orbitPlaneRotation);
    Apply(GetMeanAnomalyInEpoch, jd, orbit.meanAnomalyAtEpoch);
    if (_epoches.size() >= 2) {
        orbit.epoch = _epoches[EpochIndex(jd)];
        orbit.period = OrbitPeriod(jd);
    }
    const Vector3D position = _orbitFrame->ToScene(orbit.positionAtTime(jd), jd);
    return GetCorrection ? position + GetCorrection(jd) : position;
}

size_t DynamicEllipseBodyMath::EpochIndex(double jd) const {
    return PathMath::IndexAt(_epoches, jd);
}

double DynamicEllipseBodyMath::OrbitPeriod(double jd) const {
    if (_epoches.size() < 2)
        return _orbit.period;
    // The last epoch has no successor, so it takes the length of the revolution before it. With
    // epochs 0, 10 and 22, index 2 becomes 1 and the period is 12.
    const size_t index = std::min(EpochIndex(jd), _epoches.size() - 2);
    return _epoches[index + 1] - _epoches[index];
}

double DynamicEllipseBodyMath::OrbitSize(double jd) const {
    return ShapeAt(jd).getBoundingRadius() * AstroConstants::EARTH_RADIUS_KM_INVERSE;
}

double DynamicEllipseBodyMath::CalculateDynamicPeriods(double fromJD, double toJD) {
    const double firstAxis = SemiMajorAxis(ShapeAt(fromJD));
    _epoches = {fromJD};
    while (_epoches.size() <= MAX_REVOLUTIONS) {
        const double jd = _epoches.back();
        // The base period belongs to the axis at the first date, and scales from there: an axis
        // four times as long gives a period eight times as long.
        const double period = _orbit.period * std::pow(SemiMajorAxis(ShapeAt(jd)) / firstAxis, 1.5);
        const bool advances = jd + period > jd;
        // Written so that NaN ends the loop too, as does an infinite period from an eccentricity
        // of 1. Otherwise a revolution is added while at least half of it fits: from 0 with a
        // period of 10, a target of 24 ends at 20 and a target of 25 ends at 30.
        if (!advances || !(toJD - jd >= period / 2))
            break;
        _epoches.push_back(jd + period);
    }
    return _epoches.back();
}

} // namespace Orvane::Astronomy
