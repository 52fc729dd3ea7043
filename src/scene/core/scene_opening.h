/// How the main scene begins: it chooses its first body under a cover, waits for that body's textures, and fades in.
/// On a cold start the camera also flies in from outside the galaxy.
#pragma once

#include "engine/scene/routine.h"

#include <string>

namespace Orvane::Skyloom {

class SolarSystem;

/// A routine of `scene`.
Engine::Routine OpenScene(SolarSystem& scene);
/// The body that a launch link names, once; empty for none.
std::string TakeLaunchName();

} // namespace Orvane::Skyloom
