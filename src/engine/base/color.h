/// Colours with straight (not premultiplied) alpha.
#pragma once

#include "engine/base/mathf.h"

#include <cstdint>

namespace Engine {

/// Channels in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Clamping `t` keeps the result between the two colours. The difference may have negative
    // channels on the way, which works because the operators below do not clamp.
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
};

/// One byte a channel, as vertices and images store it.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color32 From(Color c) {
        // Rounds to the nearest byte, since the cast drops the fraction: 0.5 gives (255 + 1) / 2 =
        // 128, and 1 gives 255.5, so 255. The clamp comes first because converting a float outside
        // the byte's range is undefined.
        const auto toByte = [](float channel) { return std::uint8_t((Mathf::Clamp01(channel) * 510 + 1) / 2); };
        return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    }
    // From undoes this exactly: n / 255 scaled back lands within rounding error of n.
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

} // namespace Engine
