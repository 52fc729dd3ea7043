/*
 * Follows the element sets up to the cycle date, then replays the single revolution that starts
 * there. CloseCycle measures the gap between that revolution's two ends and GetPosition spreads it
 * over the replay, so the gap has to be measured again when the element sets change.
 */
#include "astronomy/bodies/satellites/satellite_body_math.h"

#include "astronomy/theories/theory_math.h"

#include <stdexcept>

namespace Orvane::Astronomy {

SatelliteBodyMath::SatelliteBodyMath(SatelliteOrbit orbit)
    : _track(std::move(orbit)), _cycleJD(_track.Primary().Epoch() + SatelliteTrack::TRUSTED_DAYS) {
    SetMinValidDate(_track.Primary().Epoch() - SatelliteTrack::TRUSTED_DAYS);
    _orbitPeriod = _track.Primary().Period();
    _orbitSize = _track.Primary().SemiMajorAxis();
    // Needs the period set above, because it looks one revolution ahead.
    CloseCycle();
}

void SatelliteBodyMath::CloseCycle() {
    const Vector3D start = Position(_cycleJD);
    _cycleCorrection = start - Position(_cycleJD + _orbitPeriod);
}

QuaternionD SatelliteBodyMath::GetSpin(double /*jd*/) const {
    throw std::logic_error("an element set gives no spin");
}

QuaternionD SatelliteBodyMath::GetEquatorOrientation(double /*jd*/) const {
    throw std::logic_error("an element set gives no equator");
}

Vector3D SatelliteBodyMath::GetPosition(double jd) const {
    jd = std::fmax(jd, MinValidDate());
    if (jd <= _cycleJD)
        return Position(jd);
    const double intoCycle = MathEx::Remainder(jd - _cycleJD, _orbitPeriod);
    // The share of the gap grows with time: none at the start, a quarter after a quarter of the
    // period, nearly all at the end, so the path returns to its start without a jump.
    return Position(_cycleJD + intoCycle) + _cycleCorrection * (intoCycle / _orbitPeriod);
}

CoordGeo SatelliteBodyMath::GetCoordGeo(double jd) const {
    return _track.Geodetic(MathEx::clamp(jd, MinValidDate(), MaxValidDate()));
}

void SatelliteBodyMath::AddTles(std::span<const SatelliteOrbit> tles) {
    _track.AddTles(tles);
    SetMinValidDate(_track.EarliestAddedEpoch().value_or(MinValidDate()));
    CloseCycle();
}

} // namespace Orvane::Astronomy
