#include "bake/pictures/picture.h"

namespace Bake {

Engine::Image Draw(int width, int height, const Formula& formula, int samples) {
    // Colours are weighed by their alpha, but a clear pixel keeps its colour too, which filtering will blend in.
    constexpr float LEAST_WEIGHT = 1e-6f;
    auto image = Engine::Image::Filled(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            float weight = 0;
            for (int i = 0; i < samples * samples; ++i) {
                const int column = i % samples, row = i / samples;
                const Vector2 uv{(x + (column + 0.5f) / samples) / width, (y + (row + 0.5f) / samples) / height};
                const Color color = formula(uv * 2 - Vector2::One());
                const float alpha = Engine::Mathf::Clamp(color.a, LEAST_WEIGHT, 1);
                sum += ToRgb(color) * alpha;
                weight += alpha;
            }
            image.At(x, y) = ToColor32(sum / weight, weight / float(samples * samples));
        }
    }
    return image;
}

} // namespace Bake
