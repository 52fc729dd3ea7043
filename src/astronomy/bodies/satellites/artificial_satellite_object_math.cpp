/*
 * Answers where a satellite is by asking its track, with the date held inside the valid range and
 * the distance held above a floor. The constructor measures the orbit's size through GetPosition,
 * so the size reflects that floor, and element sets added later leave it unchanged.
 */
#include "astronomy/bodies/satellites/artificial_satellite_object_math.h"

#include "astronomy/theories/theory_math.h"

#include <stdexcept>

namespace Orvane::Astronomy {

ArtificialSatelliteObjectMath::ArtificialSatelliteObjectMath(SatelliteOrbit orbit) : _track(std::move(orbit)) {
    const double epoch = _track.Primary().Epoch();
    const Vector3D start = GetPosition(epoch);
    _orbitSize = Vector3D::Distance(start, GetPosition(epoch + OrbitPeriod(epoch) / 2));
}

QuaternionD ArtificialSatelliteObjectMath::GetSpin(double /*jd*/) const {
    throw std::logic_error("an element set gives no spin");
}

QuaternionD ArtificialSatelliteObjectMath::GetEquatorOrientation(double /*jd*/) const {
    throw std::logic_error("an element set gives no equator");
}

Vector3D ArtificialSatelliteObjectMath::GetPosition(double jd) const {
    const Vector3D position = _track.Position(MathEx::clamp(jd, MinValidDate(), MaxValidDate()));
    // Only the length changes, so a lifted satellite keeps its direction: one at 1.05 moves
    // straight out to 1.08.
    return position.Magnitude() < MIN_DISTANCE ? position.Normalized() * MIN_DISTANCE : position;
}

double ArtificialSatelliteObjectMath::MinValidDate() const {
    return _track.EarliestAddedEpoch().value_or(_track.Primary().Epoch() - SatelliteTrack::TRUSTED_DAYS);
}

} // namespace Orvane::Astronomy
