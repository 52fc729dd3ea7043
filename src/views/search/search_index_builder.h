/// Files the scene's bodies in the search index.
#pragma once

namespace Orvane::Skyloom {

class SearchProvider;
class SolarSystem;

/// The order is that of the results of a typed text: satellites, the Sun and the planets each with its moons, comets
/// and dwarf planets, stars.
void AddAllPlanetsToSearchView(SolarSystem& scene, SearchProvider& index);

} // namespace Orvane::Skyloom
