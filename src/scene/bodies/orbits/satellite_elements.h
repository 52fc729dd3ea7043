/// The element set behind an artificial satellite's orbit, on the body's object. A saved view can lend it another
/// set, for a date that the live one does not cover.
#pragma once

#include "astronomy/bodies/satellites/tle_orbits.h"
#include "engine/scene/component.h"

#include <span>

namespace Orvane::Skyloom {

class Planet;

class SatelliteElements final : public Engine::Component {
public:
    explicit SatelliteElements(Astronomy::SatelliteOrbit live) : _live(std::move(live)) {}

    /// The downloaded sets, and the packaged ones for satellites that the download lacks.
    static Astronomy::TleOrbits::OrbitMap GetDefaultOrbits();
    /// Gives the satellites among `bodies` the sets of the last download.
    static void UpdateSatellites(std::span<Planet* const> bodies);
    /// Takes back every set that was lent, for when the clock returns to the present.
    static void RestoreLiveOrbits(std::span<Planet* const> bodies);

    /// Lends a set; false when the lines are unusable.
    bool SetTLETrajectoryForSatellite(std::string_view tle1, std::string_view tle2);
    std::pair<std::string, std::string> GetCurrentTLE() const;

private:
    const Astronomy::SatelliteOrbit& Current() const { return _lent ? *_lent : _live; }
    void Apply() const;

    Astronomy::SatelliteOrbit _live;
    std::optional<Astronomy::SatelliteOrbit> _lent;
};

} // namespace Orvane::Skyloom
