/// The element sets of one satellite, propagated into the scene. Where propagation fails (the satellite has decayed, or
/// the set is bad) it stays at its last good position, and that is logged once.
#pragma once

#include "astronomy/theories/sgp4/satellite_orbit.h"

#include <span>

namespace Orvane::Astronomy {

class SatelliteTrack {
public:
    /// How long either side of its epoch an element set is trusted.
    static constexpr double TRUSTED_DAYS = 365;

    explicit SatelliteTrack(SatelliteOrbit orbit);

    /// The set that the track was made with.
    const SatelliteOrbit& Primary() const { return _primary; }
    /// From now on the added sets are used in place of the first: for each date the newest one from before it.
    void AddTles(std::span<const SatelliteOrbit> tles);
    std::optional<double> EarliestAddedEpoch() const;

    /// Relative to the Earth, in scene units and axes.
    Vector3D Position(double jd) const;
    CoordGeo Geodetic(double jd) const { return SatelliteOrbit::ToGeodetic(Inertial(jd), jd); }

private:
    const SatelliteOrbit& OrbitAt(double jd) const;
    Vector3D Inertial(double jd) const;

    SatelliteOrbit _primary;
    /// By ascending epoch.
    std::vector<SatelliteOrbit> _added;
    mutable Vector3D _lastGood;
    mutable bool _failureLogged = false;
};

} // namespace Orvane::Astronomy
