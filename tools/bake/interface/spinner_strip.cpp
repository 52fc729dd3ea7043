// The texture of the time spinner: six columns, one period of the ruler high. From the left: the shading that is
// stretched over the whole strip, the ruler blurred by fast and slow motion downwards and upwards, and the sharp ruler.
#include "bake/framework/job.h"
#include "bake/interface/sprite_canvas.h"

#include <fmt/format.h>

namespace Bake {
namespace {

constexpr float COLUMN_WIDTH = 44, PERIOD = 80;
/// A tick is one unit of time.
constexpr float TICK_SPACING = 10, TICK_THICKNESS = 1;
/// How far each column's ticks trail below themselves; negative is above.
constexpr float TRAILS[] = {-36, -9, 36, 9, 0};

float Ruler(float x, float y) {
    const int tick = int(std::floor(y / TICK_SPACING));
    const bool major = tick % 4 == 0;
    const bool inside = y - float(tick) * TICK_SPACING < TICK_THICKNESS && std::abs(x) < (major ? 13.0f : 7.0f);
    return !inside ? 0 : major ? 1 : 0.6f;
}

/// Averaged over the pixel's height and the fading trail. A smear is kept brighter than its light would be.
float Smeared(float x, float top, float pixel, float trail) {
    constexpr int SAMPLES = 256;
    constexpr float GAIN = 9;
    float sum = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        const float age = (float(i) + 0.5f) / SAMPLES;
        sum += Ruler(x, top + (pixel - trail) * age) * (trail == 0 ? 1 : GAIN * (1 - age) * (1 - age));
    }
    return std::min(1.0f, sum / SAMPLES);
}

void BakeStrip(const Output& output) {
    for (const float scale : SpriteCanvas::PIXEL_SCALES) {
        const int columnPixels = int(COLUMN_WIDTH * scale);
        SpriteCanvas canvas(columnPixels * int(1 + std::size(TRAILS)), int(PERIOD * scale), scale);
        for (int y = 0; y < canvas.Height(); ++y) {
            const float shade = std::sqrt(std::sin(Engine::Mathf::PI * float(y) / float(canvas.Height())));
            for (int x = 0; x < canvas.Width(); ++x) {
                const int column = x / columnPixels;
                const float fromMiddle = (float(x % columnPixels) + 0.5f) / scale - COLUMN_WIDTH / 2;
                canvas.Paint(
                    x, y, column == 0 ? shade : Smeared(fromMiddle, float(y) / scale, 1 / scale, TRAILS[column - 1]));
            }
        }
        output.Write(fmt::format("resources/Textures/Interface/TimeMachine/Strip@{}.png", scale),
                     canvas.ToImage().EncodePng());
    }
}

} // namespace

void AddSpinnerStripJobs(JobList& jobs) {
    jobs.Add({.name = "interface/spinner", .run = BakeStrip});
}

} // namespace Bake
