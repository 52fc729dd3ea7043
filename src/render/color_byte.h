/// The colour of a point or of a line's vertex: four bytes, made from floats by truncation and without clamping.
#pragma once

#include "engine/base/color.h"

namespace Orvane {

struct ColorByte {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    ColorByte() = default;
    ColorByte(float rr, float gg, float bb, float aa) : r(ToByte(rr)), g(ToByte(gg)), b(ToByte(bb)), a(ToByte(aa)) {}
    explicit ColorByte(Engine::Color c) : ColorByte(c.r, c.g, c.b, c.a) {}

    Engine::Color color() const { return ToColor32().ToColor(); }
    Engine::Color32 ToColor32() const { return {r, g, b, a}; }
    bool operator==(const ColorByte&) const = default;

private:
    static std::uint8_t ToByte(float channel) { return std::uint8_t(Engine::Mathf::ToInt(channel * 255)); }
};

} // namespace Orvane
