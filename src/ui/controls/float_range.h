/// An interval of numbers.
#pragma once

#include <fmt/core.h>

namespace Orvane::Interface {

struct FloatRange {
    float Low = 0, Length = 0;

    /// Neither orders nor clamps.
    static constexpr FloatRange CreateFromBounds(float low, float high) { return {low, high - low}; }
    constexpr float High() const { return Low + Length; }
    std::string ToString() const { return fmt::format("({} ; {})", Low, High()); }
    constexpr bool operator==(const FloatRange&) const = default;
};

} // namespace Orvane::Interface
