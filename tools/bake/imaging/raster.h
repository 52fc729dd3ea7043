/// A grid of real values to paint on: heights, masks or colours. Rows run bottom-up, like a texture's.
#pragma once

#include "engine/base/vector.h"
#include "engine/resources/image.h"

#include <algorithm>
#include <vector>

namespace Bake {

using Engine::Vector2;
using Engine::Vector3;

/// Red, green and blue in 0..1, as they are displayed.
using Rgb = Vector3;

constexpr Rgb Grey(float level) {
    return {level, level, level};
}
constexpr float Luminance(Rgb color) {
    return Vector3::Dot(color, {0.299f, 0.587f, 0.114f});
}
template <class Value>
constexpr Value Mix(Value a, Value b, float t) {
    return a + (b - a) * t;
}
/// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller of the two.
constexpr float Ramp(float from, float to, float value) {
    const float t = Engine::Mathf::InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}
/// 1 at zero, falling to 1/e at `width`.
inline float Bell(float value, float width) {
    return std::exp(-value * value / (width * width));
}

/// Filters treat it as a map of a globe: the left and right edges meet, the top and bottom ones do not.
template <class Value>
struct Raster {
    int width = 0, height = 0;
    std::vector<Value> values;

    static Raster Filled(int width, int height, Value value = {}) {
        return {width, height, std::vector<Value>(std::size_t(width) * height, value)};
    }
    /// `valueAt` gets the texture coordinates of each cell's centre.
    template <class Function>
    static Raster From(int width, int height, Function valueAt) {
        Raster raster = Filled(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                raster.At(x, y) = valueAt(Vector2{(x + 0.5f) / width, (y + 0.5f) / height});
        }
        return raster;
    }

    Value& At(int x, int y) { return values[std::size_t(y) * width + x]; }
    const Value& At(int x, int y) const { return values[std::size_t(y) * width + x]; }
    /// `x` may be up to one width outside.
    const Value& Wrapped(int x, int y) const {
        return At(x < 0 ? x + width : x >= width ? x - width : x, std::clamp(y, 0, height - 1));
    }

    /// Bilinear, for coordinates in 0..1.
    Value Sample(Vector2 uv) const {
        const float column = uv.x * width + 0.5f, row = uv.y * height + 0.5f;
        const int x = int(column), y = int(row);
        return Mix(Mix(Wrapped(x - 1, y - 1), Wrapped(x, y - 1), column - x),
                   Mix(Wrapped(x - 1, y), Wrapped(x, y), column - x), row - y);
    }

    template <class Function>
    auto Transformed(Function convert) const {
        auto result = Raster<decltype(convert(Value{}))>::Filled(width, height);
        std::ranges::transform(values, result.values.begin(), convert);
        return result;
    }

    /// With a Catmull-Rom filter, widened when shrinking.
    Raster Resized(int newWidth, int newHeight) const;
    /// Without the detail that is finer than about `cells`.
    Raster Blurred(int cells) const { return Resized(width / cells, height / cells).Resized(width, height); }
    /// Each cell of row y becomes the mean of its neighbours up to `reach[y]` cells to either side.
    void SmearRows(std::span<const int> reach);
};

extern template struct Raster<float>;
extern template struct Raster<Rgb>;

Raster<Rgb> ToRaster(const Engine::Image& image);
Engine::Color32 ToColor32(Rgb color, float alpha = 1);
Engine::Image ToImage(const Raster<Rgb>& raster);

} // namespace Bake
