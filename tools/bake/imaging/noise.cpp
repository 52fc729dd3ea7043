/*
 * Computes repeatable noise from coordinates alone, with fixed constants and a fixed seed. Fractal
 * layers Noise, which blends random slopes at the eight corners of a unit cube; JitteredCells is
 * separate and measures distances to scattered points. The slopes are filled in during static
 * initialisation, so Noise must not be called from the initialisers of other files' globals.
 */
#include "bake/imaging/noise.h"

#include "engine/base/random.h"

#include <array>

namespace Bake {
namespace {

using Engine::Vector3;

const std::array<Vector3, 256> GRADIENTS = [] {
    Engine::Random random(1);
    std::array<Vector3, 256> gradients;
    for (Vector3& gradient : gradients)
        gradient = random.OnUnitSphere() * 1.8f;
    return gradients;
}();

/// Large odd numbers that scatter the lattice's coordinates.
constexpr std::uint32_t PRIME_X = 501125321, PRIME_Y = 1136930381, PRIME_Z = 1720413743, MIXER = 668265261;

// The cast rounds towards zero, so negative fractions need one less: -1.5 truncates to -1 and
// becomes -2, while -2.0 stays.
int Floor(float value) {
    const int truncated = int(value);
    return truncated - (value < float(truncated));
}

// Maps 0, 0.5 and 1 to themselves. Its first and second derivatives vanish at both ends, so
// neighbouring cubes join without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

float Noise(Vector3 point) {
    using Engine::Mathf::LerpUnclamped;
    const int x = Floor(point.x), y = Floor(point.y), z = Floor(point.z);
    const Vector3 inside = point - Vector3{float(x), float(y), float(z)};
    const auto corner = [&](int dx, int dy, int dz) {
        // The products are unsigned, so negative coordinates and overflow simply wrap round. The
        // top 8 bits pick one of the 256 gradients.
        const std::uint32_t hash = (((x + dx) * PRIME_X) ^ ((y + dy) * PRIME_Y) ^ ((z + dz) * PRIME_Z)) * MIXER;
        // The offset from a corner is zero at that corner, so the noise is 0 at every lattice
        // point.
        return Vector3::Dot(GRADIENTS[hash >> 24], inside - Vector3{float(dx), float(dy), float(dz)});
    };
    const float u = Fade(inside.x), v = Fade(inside.y), w = Fade(inside.z);
    const auto edge = [&](int dy, int dz) { return LerpUnclamped(corner(0, dy, dz), corner(1, dy, dz), u); };
    return LerpUnclamped(LerpUnclamped(edge(0, 0), edge(1, 0), v), LerpUnclamped(edge(0, 1), edge(1, 1), v), w);
}

float Fractal(Vector3 point, int octaves, float roughness) {
    float sum = 0, strength = 1, power = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += Noise(point) * strength;
        // Dividing by the root of the summed squares keeps the spread similar for any number of
        // octaves: two at 0.55 give sqrt(1 + 0.3025), about 1.14. There must be at least one
        // octave, or this is 0 / 0.
        power += strength * strength;
        strength *= roughness;
        // Swapping the axes and shifting keeps the octaves' lattices, and the zeros on them, from
        // lining up around the origin.
        point = Vector3{point.y, point.z, point.x} * 2.03f + Vector3{0.37f, 0.71f, 0.19f};
    }
    return sum / std::sqrt(power);
}

CellDistances JitteredCells(Engine::Vector2 q, const CellJitter& jitter) {
    const auto hash = [](float x, float y) {
        const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.547f;
        return h - std::floor(h);
    };
    CellDistances cells;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const float cx = std::floor(q.x) + float(i), cy = std::floor(q.y) + float(j);
            const Engine::Vector2 point{cx + jitter.low + jitter.span * hash(cx, cy),
                                        cy + jitter.low + jitter.span * hash(cy + jitter.salt, cx)};
            const Engine::Vector2 d{(q.x - point.x) * jitter.stretch.x, (q.y - point.y) * jitter.stretch.y};
            const float distance = d.Magnitude();
            // The old nearest becomes the second. Distances 0.8, 0.5, 0.6 in turn leave 0.5 and
            // 0.6, and the tone stays that of the 0.5 point.
            if (distance < cells.nearest) {
                cells.second = cells.nearest;
                cells.nearest = distance;
                cells.tone = hash(cx + jitter.toneSalt.x, cy + jitter.toneSalt.y);
            } else if (distance < cells.second) {
                cells.second = distance;
            }
        }
    return cells;
}

} // namespace Bake
