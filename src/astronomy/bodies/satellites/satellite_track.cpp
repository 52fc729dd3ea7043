/*
 * Turns a date into a position by choosing an element set, propagating it from its own epoch and
 * converting the result to the scene. A success overwrites the remembered position and a failure
 * returns it, so a failed date gets the place of whichever date last succeeded, not of the nearest
 * one.
 */
#include "astronomy/bodies/satellites/satellite_track.h"

#include "astronomy/bodies/reference_frame.h"
#include "astronomy/theories/theory_math.h"
#include "engine/base/log.h"

#include <algorithm>

namespace Orvane::Astronomy {

// A set that never propagates still gets a place of the right distance, so that nothing downstream divides by zero.
SatelliteTrack::SatelliteTrack(SatelliteOrbit orbit)
    : _primary(std::move(orbit)), _lastGood(_primary.SemiMajorAxis() * Sgp4::RADIUS_KM, 0, 0) {
    // Called for its side effect: if the set works at its epoch, that position becomes the
    // fallback.
    Inertial(_primary.Epoch());
}

void SatelliteTrack::AddTles(std::span<const SatelliteOrbit> tles) {
    _added.insert(_added.end(), tles.begin(), tles.end());
    std::ranges::stable_sort(_added, {}, &SatelliteOrbit::Epoch);
}

std::optional<double> SatelliteTrack::EarliestAddedEpoch() const {
    return _added.empty() ? std::nullopt : std::optional(_added.front().Epoch());
}

const SatelliteOrbit& SatelliteTrack::OrbitAt(double jd) const {
    if (_added.empty())
        return _primary;
    // Steps back from the first epoch not before the date, so a date equal to an epoch still uses
    // the older set. With epochs 10 and 20, dates 15 and 20 both use 10; so does 5, which has none
    // before it.
    const auto notBefore = std::ranges::lower_bound(_added, jd, {}, &SatelliteOrbit::Epoch);
    return notBefore == _added.begin() ? *notBefore : *std::prev(notBefore);
}

Vector3D SatelliteTrack::Inertial(double jd) const {
    const SatelliteOrbit& orbit = OrbitAt(jd);
    // Minutes from the chosen set's epoch: half a day after it is 720, and earlier dates are
    // negative.
    const auto [position, error] = orbit.Propagate((jd - orbit.Epoch()) * 1440);
    if (error == SatelliteOrbit::Error::None) {
        _lastGood = position;
    } else if (!_failureLogged) {
        _failureLogged = true;
        Engine::Log::Warning("Satellite {} cannot be propagated to JD {} (SGP4 error {}); it keeps its last position",
                             orbit.Elements().noradId, jd, int(error));
    }
    return _lastGood;
}

Vector3D SatelliteTrack::Position(double jd) const {
    return J2000EquatorFrame().ToScene(ToTheoryAxes(Inertial(jd)), jd);
}

} // namespace Orvane::Astronomy
