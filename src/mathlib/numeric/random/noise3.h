/// Gradient noise in three dimensions (K. Perlin, An Image Synthesizer, SIGGRAPH 1985). It is 0 at whole coordinates
/// and repeats every 256 units.
#pragma once

#include "engine/base/random.h"

#include <array>

namespace Orvane::MathLib {

class Noise3 {
public:
    explicit Noise3(Engine::Random& random = Engine::Random::Shared());

    float Value(Engine::Vector3 point) const;
    static constexpr float sCurve(float t) { return t * t * (3 - 2 * t); }

private:
    static constexpr int SIZE = 256;

    Engine::Vector3 Gradient(int x, int y, int z) const;

    std::array<Engine::Vector3, SIZE> _gradients;
    std::array<int, SIZE> _permutation{};
};

} // namespace Orvane::MathLib
