/// The artificial satellites' element sets: their JSON document, read and checked as a download is, and two-line sets
/// read and propagated. The input's lines are taken three at a time as a name and its two lines.
#include "astronomy/bodies/satellites/tle_orbits.h"
#include "astronomy/theories/sgp4/satellite_orbit.h"
#include "engine/base/strings.h"
#include "fuzz_input.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Astronomy::SatelliteOrbit;
    const std::string_view text = Fuzzing::Text(data, size);
    using namespace Orvane::Astronomy::TleOrbits;
    const auto orbits = OrbitsFromCouchDirect(text);
    // A download is checked as a stream, and must be judged as it will be read.
    if (IsUsableDocument(text) != (orbits && !orbits->empty()))
        std::abort();
    for (const auto& [key, orbit] : orbits.value_or(OrbitMap()))
        (void)orbit.Propagate(1440);
    const std::vector<std::string_view> lines = Engine::Strings::Lines(text);
    for (std::size_t at = 0; at + 2 < lines.size(); at += 3)
        if (const auto orbit = SatelliteOrbit::FromLines(lines[at], lines[at + 1], lines[at + 2]))
            for (const double minutes : {0.0, -720.0, 1e4}) {
                const SatelliteOrbit::State state = orbit->Propagate(minutes);
                if (state.error == SatelliteOrbit::Error::None)
                    (void)SatelliteOrbit::ToGeodetic(state.position, orbit->Epoch());
            }
    return 0;
}
