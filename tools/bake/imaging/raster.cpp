/*
 * Resamples and smears grids, and converts them to and from 8-bit images. Resizing is done in two
 * passes, first along the rows and then across them, with the weights worked out once for each
 * column and each row. In both filters the columns wrap round the globe; rows past the top or
 * bottom repeat the edge row.
 */
#include "bake/imaging/raster.h"

namespace Bake {
namespace {

/// The cells that one resampled cell is made of. `first` may lie outside the grid.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// 1 at distance 0, and 0 at 1 and from 2 on. Between 1 and 2 it is negative (-0.0625 at 1.5), so
// resized values can overshoot the range of the source.
float CatmullRom(float distance) {
    const float x = std::abs(distance);
    return x < 1 ? (1.5f * x - 2.5f) * x * x + 1 : x < 2 ? ((-0.5f * x + 2.5f) * x - 4) * x + 2 : 0;
}

std::vector<Taps> ResamplingTaps(int from, int to) {
    // Shrinking stretches the filter so that no source cell is skipped; enlarging keeps its normal
    // width. From 8 cells to 4, the step is 2 and result cell 0 is centred on 0.5, drawing on the
    // 8 cells from -3 to 4.
    const float step = float(from) / to, widening = std::max(step, 1.0f);
    std::vector<Taps> all(to);
    for (int i = 0; i < to; ++i) {
        const float centre = (i + 0.5f) * step - 0.5f;
        Taps& taps = all[i];
        taps.first = int(std::ceil(centre - 2 * widening));
        float sum = 0;
        for (int cell = taps.first; cell < centre + 2 * widening; ++cell)
            sum += taps.weights.emplace_back(CatmullRom((cell - centre) / widening));
        // Makes the weights add up to 1, so that an even area keeps its value.
        for (float& weight : taps.weights)
            weight /= sum;
    }
    return all;
}

} // namespace

template <class Value>
Raster<Value> Raster<Value>::Resized(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height)
        return *this;

    Raster narrowed = Filled(newWidth, height);
    const std::vector<Taps> columns = ResamplingTaps(width, newWidth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            Value sum{};
            // The remainder of a negative number is negative in C++: with a width of 8, -3 stays
            // -3, and adding 8 gives 5.
            int cell = (columns[x].first % width + width) % width;
            for (const float weight : columns[x].weights) {
                sum += At(cell, y) * weight;
                cell = cell + 1 < width ? cell + 1 : 0;
            }
            narrowed.At(x, y) = sum;
        }
    }

    Raster result = Filled(newWidth, newHeight);
    const std::vector<Taps> rows = ResamplingTaps(height, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        int row = rows[y].first;
        for (const float weight : rows[y].weights) {
            // Rows do not wrap, so taps beyond an edge read the edge row again.
            const int source = std::clamp(row++, 0, height - 1);
            for (int x = 0; x < newWidth; ++x)
                result.At(x, y) += narrowed.At(x, source) * weight;
        }
    }
    return result;
}

template <class Value>
void Raster<Value>::SmearRows(std::span<const int> reach) {
    std::vector<Value> smeared(width);
    for (int y = 0; y < height; ++y) {
        // The cap keeps every index within the one width outside that Wrapped allows. `reach`
        // needs an entry for every row.
        const int cells = std::min(reach[y], width / 2);
        if (cells == 0)
            continue;
        Value sum{};
        for (int x = -cells; x <= cells; ++x)
            sum += Wrapped(x, y);
        // The sum slides along, gaining one cell on the right and losing one on the left, so the
        // cost does not grow with the reach. It reads the unsmeared row, which is why results wait
        // in `smeared`.
        for (int x = 0; x < width; ++x) {
            smeared[x] = sum / float(2 * cells + 1);
            sum += Wrapped(x + cells + 1, y) - Wrapped(x - cells, y);
        }
        std::ranges::copy(smeared, &At(0, y));
    }
}

// The member definitions above are visible only in this file, so another value type needs its own
// line here and in the header.
template struct Raster<float>;
template struct Raster<Rgb>;

Raster<Rgb> ToRaster(const Engine::Image& image) {
    auto raster = Raster<Rgb>::Filled(image.width, image.height);
    std::ranges::transform(image.pixels, raster.values.begin(), [](Engine::Color32 c) {
        return Rgb{float(c.r), float(c.g), float(c.b)} / 255;
    });
    return raster;
}

Engine::Color32 ToColor32(Rgb color, float alpha) {
    return Engine::Color32::From({color.x, color.y, color.z, alpha});
}

Engine::Image ToImage(const Raster<Rgb>& raster) {
    auto image = Engine::Image::Filled(raster.width, raster.height);
    std::ranges::transform(raster.values, image.pixels.begin(), [](Rgb color) { return ToColor32(color); });
    return image;
}

} // namespace Bake
