/// What outlasts a change of scene. The engine's caches keep the meshes, shaders and fonts that were loaded by name;
/// the body textures are counted by the bodies that show them, so when the solar system is left for a movie or a
/// spacecraft scene its textures are kept counted here, and given back once it is back on screen with its own. A
/// memory warning gives them back at once.
#pragma once

namespace Orvane::Skyloom {

/// Once a run, before the first scene loads.
void KeepResourcesAcrossScenes();

} // namespace Orvane::Skyloom
