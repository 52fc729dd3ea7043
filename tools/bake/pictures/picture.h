/// Makes a picture with alpha from a formula.
#pragma once

#include "bake/imaging/raster.h"

#include <functional>

namespace Bake {

using Engine::Color;

/// Gets a place in -1..1 on both axes, with y up.
using Formula = std::function<Color(Vector2)>;

/// Each pixel is the mean of `samples` by `samples` places.
Engine::Image Draw(int width, int height, const Formula& formula, int samples = 1);

constexpr Color WithAlpha(Rgb color, float alpha) {
    return {color.x, color.y, color.z, alpha};
}

constexpr Rgb ToRgb(Color color) {
    return {color.r, color.g, color.b};
}

} // namespace Bake
