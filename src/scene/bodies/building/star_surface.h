/// How the globe of a star looks, from the temperature of its surface.
#pragma once

#include "engine/base/color.h"

namespace Orvane::Skyloom::StarSurface {

inline constexpr float SUN_KELVIN = 5772;

/// The colour of a glowing body at this temperature, of which the brightest channel is 1. The white is that of
/// an A star, after which the classes' colours are named: blue-white O and B, white A, yellow-white F and G, orange
/// K and red-orange M.
Engine::Color ColorOf(float kelvin);
/// The colour of its limb, which is seen through cooler gas than the middle of the disc.
Engine::Color LimbColorOf(float kelvin);
/// Whether its surface boils and shows spots: only stars as cool as the late F types have the deep convection
/// that makes them. Hotter ones are smooth.
bool HasSpots(float kelvin);

} // namespace Orvane::Skyloom::StarSurface
