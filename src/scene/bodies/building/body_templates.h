/// The object templates of the bodies, their markers and their cut-aways.
#pragma once

#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Orvane::Skyloom {

void RegisterBodyTemplates();

/// The parts that a natural body of template "_Planets/<shape>" shows, under `tilt`: the globe "Surface", the halo
/// "Atmosphere", the rings "Rings" and the prominences' holder "Protos", where the shape has them. The body model
/// itself is not made, so that a stage can show a body on its own.
void BuildBodyParts(Engine::SceneObject& tilt, std::string_view shape);

} // namespace Orvane::Skyloom
