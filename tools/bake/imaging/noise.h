/// Smooth pseudo-random fields in space. Sampled on a sphere they have neither a seam nor poles.
#pragma once

#include "engine/base/vector.h"

namespace Bake {

/// Gradient noise (Perlin, 2002) in about -1..1, with features one unit across.
float Noise(Engine::Vector3 point);

/// Octaves of noise, each twice as fine and `roughness` times as strong as the last; in about -1..1.
float Fractal(Engine::Vector3 point, int octaves, float roughness = 0.55f);

/// Where a point lies among the cells of points jittered about the unit grid (Worley, 1996).
struct CellDistances {
    /// How far it is from the nearest of those points, and from the next nearest: they differ little near a joint.
    float nearest = 1e9f, second = 1e9f;
    /// A value in 0..1 drawn for the nearest point's cell.
    float tone = 0;
};

/// How the points of `JitteredCells` are placed and measured.
struct CellJitter {
    /// Each cell's point lies `low` + `span` times a hash across it, on both axes.
    float low = 0, span = 1;
    /// Added to the second axis's hash, so that the two axes draw apart.
    float salt = 0;
    /// Added to the cell's coordinates for the tone's hash.
    Engine::Vector2 toneSalt;
    /// Scales each axis of the distance: unequal, the cells come out longer one way than the other.
    Engine::Vector2 stretch{1, 1};
};

/// The distances from `q` to the jittered points of its own and the eight cells around it, with the nearest one's
/// tone.
CellDistances JitteredCells(Engine::Vector2 q, const CellJitter& jitter);

} // namespace Bake
