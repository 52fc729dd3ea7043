/*
 * Holds two element sets for a satellite, the live one and a lent one that takes precedence, and
 * turns the current one into the body's maths. The static functions go through a list of bodies
 * and skip those with nothing to change. Apply has to follow a change of either set, or the body
 * keeps its old orbit.
 */
#include "scene/bodies/orbits/satellite_elements.h"

#include "astronomy/bodies/satellites/artificial_satellite_object_math.h"
#include "core/utils/file_utils.h"
#include "engine/resources/resources.h"
#include "scene/bodies/planet.h"

using namespace Orvane::Astronomy;

namespace Orvane::Skyloom {
namespace {

std::filesystem::path DownloadedSets() {
    return TleOrbits::GetCategoryPath(Utils::PersistentDataPath());
}

} // namespace

TleOrbits::OrbitMap SatelliteElements::GetDefaultOrbits() {
    const auto packaged = Engine::Resources::LoadText(TleOrbits::PACKAGED_RESOURCE);
    return TleOrbits::GetDefaultOrbits(DownloadedSets(), packaged).value_or(TleOrbits::OrbitMap());
}

void SatelliteElements::UpdateSatellites(std::span<Planet* const> bodies) {
    const auto orbits = TleOrbits::ReadCachedOrbits(DownloadedSets());
    if (!orbits)
        return;
    for (const Planet* body : bodies) {
        auto* elements = body->Object().GetComponent<SatelliteElements>();
        const auto orbit = orbits->find(TleOrbits::OrbitKey(body->ObjectTag()));
        if (elements && orbit != orbits->end()) {
            // While a set is lent, Apply still uses that one, and the new live set waits for
            // RestoreLiveOrbits.
            elements->_live = orbit->second;
            elements->Apply();
        }
    }
}

void SatelliteElements::RestoreLiveOrbits(std::span<Planet* const> bodies) {
    for (const Planet* body : bodies) {
        auto* elements = body->IsArtificialSatellite() ? body->Object().GetComponent<SatelliteElements>() : nullptr;
        if (elements && elements->_lent) {
            elements->_lent.reset();
            elements->Apply();
        }
    }
}

bool SatelliteElements::SetTLETrajectoryForSatellite(std::string_view tle1, std::string_view tle2) {
    // Parsed before _lent is touched, so unusable lines leave the current set in force.
    auto orbit = SatelliteOrbit::FromLines(Object().Name(), tle1, tle2);
    if (!orbit)
        return false;
    _lent = std::move(orbit);
    Apply();
    return true;
}

// Gives the lent lines while a set is lent.
std::pair<std::string, std::string> SatelliteElements::GetCurrentTLE() const {
    return {Current().Elements().line1, Current().Elements().line2};
}

// The object must carry a Planet too.
void SatelliteElements::Apply() const {
    Object().GetComponent<Planet>()->SetBodyMath(std::make_shared<ArtificialSatelliteObjectMath>(Current()));
}

} // namespace Orvane::Skyloom
