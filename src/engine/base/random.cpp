/*
 * Steps a 64-bit counter and scrambles a copy of it for each draw. Ranges and directions advance
 * the same counter, so the order of calls decides what each one gets.
 */
#include "engine/base/random.h"

namespace Engine {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

std::uint64_t Random::NextBits() {
    std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The span is taken in 64 bits, since max - min can exceed int.
    return int(min + std::int64_t(NextBits() % std::uint64_t(std::int64_t(max) - min)));
}

Vector3 Random::OnUnitSphere() {
    // Equal bands of height have equal area on a sphere, so points do not crowd at the poles.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * Mathf::PI);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

} // namespace Engine
