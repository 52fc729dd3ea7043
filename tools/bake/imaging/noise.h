/// Smooth pseudo-random fields in space. Sampled on a sphere they have neither a seam nor poles.
#pragma once

#include "engine/base/vector.h"

namespace Bake {

/// Gradient noise (Perlin, 2002) in about -1..1, with features one unit across.
float Noise(Engine::Vector3 point);

/// Octaves of noise, each twice as fine and `roughness` times as strong as the last; in about -1..1.
float Fractal(Engine::Vector3 point, int octaves, float roughness = 0.55f);

} // namespace Bake
