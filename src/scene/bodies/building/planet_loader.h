/// The table of the scene's bodies, and the builder that goes through it.
#pragma once

#include "scene/bodies/planet.h"

namespace Orvane::Skyloom {

struct StarInfo;

namespace PlanetLoader {

/// Builds every body under `container`, seen in `context`, and answers the Sun. A satellite without an element set
/// is left out.
Planet& LoadPlanets(Engine::SceneObject& container, IBodyContext& context);
/// Builds one natural body of the table under `container`, as the whole scene would have it. Throws for a name
/// that the table lacks.
Planet& LoadPlanet(std::string_view name, Engine::SceneObject& container, Planet* parent, IBodyContext& context);
/// A natural body of the table as the whole scene would describe it, and the shape of its template (see
/// BuildBodyParts); none for a name that the table lacks.
std::optional<std::pair<BodyDescription, std::string>> DescribeBody(std::string_view name);
/// A named star as its close-up shows it, coloured and dressed by its temperature.
BodyDescription DescribeStar(const StarInfo& star);
/// The name of a satellite's template: the detailed one if that is wanted and exists.
std::string GetSatelliteObject(std::string_view number, bool hiResModel);

} // namespace PlanetLoader
} // namespace Orvane::Skyloom
