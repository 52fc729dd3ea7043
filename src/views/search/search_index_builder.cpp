/*
 * Walks the scene's bodies and named stars and files each through the provider's Add functions.
 * The provider appends, so the order of the loops here becomes the order of its entries. When the
 * scene is limited to a single planet, the other bodies are still filed, but as not available.
 */
#include "views/search/search_index_builder.h"

#include "scene/bodies/building/star_info.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "views/search/search_provider.h"

namespace Orvane::Skyloom {
namespace {

/// Pluto and its moons all circle their barycentre, which is not listed.
std::vector<std::string> MoonsOf(const Planet& primary, const BodyTree& bodies) {
    // For Pluto the shared centre is the barycentre, so Pluto itself has to be left out below by
    // the test against the primary.
    const Planet* centre = &primary == bodies.pluto ? primary.ParentPlanet() : &primary;
    std::vector<std::string> moons;
    for (const Planet* body : bodies.AllPlanets())
        if (body->ParentPlanet() == centre && body != &primary && !body->IsMainPlanet() &&
            !body->IsArtificialSatellite())
            moons.push_back(body->ObjectTag());
    return moons;
}

} // namespace

void AddAllPlanetsToSearchView(SolarSystem& scene, SearchProvider& index) {
    const BodyTree& bodies = scene.Bodies();
    const Planet* only = scene.Selection().TheOnlyPlanet();
    // Without an only planet everything is available. A satellite also counts as available when
    // the body it circles is the only one.
    const auto isAvailable = [&](const Planet* body) { return !only || body == only; };

    for (const Planet* body : bodies.AllPlanets())
        if (body->IsArtificialSatellite())
            index.AddSatellite(body->ObjectTag(), isAvailable(body) || isAvailable(body->ParentPlanet()));
    for (const Planet* primary : bodies.PrimaryPlanets())
        index.AddSolarObject(primary->ObjectTag(), MoonsOf(*primary, bodies), isAvailable(primary));
    for (const Planet* body : bodies.AllPlanets()) {
        if (body->IsComet())
            index.AddComet(body->ObjectTag(), isAvailable(body));
        else if (body->IsDwarfOrAsteroid())
            index.AddDwarf(body->ObjectTag(), isAvailable(body));
    }
    // The first named star is the Sun.
    const auto& stars = StarInfo::All();
    for (std::size_t i = 1; i < stars.size(); ++i)
        index.AddStar(stars[i].StarTag, true);
}

} // namespace Orvane::Skyloom
