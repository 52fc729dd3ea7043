/// A small seedable generator (SplitMix64: Steele, Lea and Flood, 2014) with the same sequence on every platform.
#pragma once

#include "engine/base/vector.h"

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : _state(seed) {}

    /// The main thread's generator. The runtime seeds it from the host, so tests repeat exactly.
    static Random& Shared();

    std::uint64_t NextBits();
    /// In [0, 1).
    double NextDouble() { return double(NextBits() >> 11) * 0x1p-53; }
    float Value() { return float(NextBits() >> 40) * 0x1p-24f; }
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// In [min, max); `min` when that is empty.
    int Range(int min, int max);
    Vector3 OnUnitSphere();

private:
    std::uint64_t _state;
};

} // namespace Engine
