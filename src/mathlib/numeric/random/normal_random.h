/// Normally distributed numbers, made in pairs (G. Box and M. Muller, Ann. Math. Statist. 29, 1958).
#pragma once

#include "engine/base/random.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <utility>

namespace Orvane::MathLib {

class NormalRandom {
public:
    explicit NormalRandom(std::uint64_t seed = Engine::Random::Shared().NextBits()) : _random(seed) {}

    /// With a mean of 0.
    double Next(double variance) {
        if (const auto spare = std::exchange(_spare, std::nullopt))
            return *spare * std::sqrt(variance);
        const double radius = std::sqrt(-2 * std::log(std::max(_random.NextDouble(), 1e-100)));
        const double angle = _random.NextDouble() * 2 * std::numbers::pi;
        _spare = radius * std::sin(angle);
        return radius * std::cos(angle) * std::sqrt(variance);
    }

private:
    Engine::Random _random;
    /// The pair's second number, of variance 1.
    std::optional<double> _spare;
};

} // namespace Orvane::MathLib
