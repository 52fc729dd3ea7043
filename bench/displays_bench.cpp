// blur_extra_ms: what blurring the scene behind an open panel adds to a frame.
// anaglyph_extra_ms: what the anaglyph's two eyes add to a frame over the plain view.
#include "core/state/states.h"
#include "engine/graphics/graphics.h"
#include "measures.h"
#include "render/effects/cameras_effects_manager.h"
#include "support/app/app_driver.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>

namespace {

using Orvane::Bench::Median;
using namespace Orvane;

constexpr int FRAMES = 60;

double TimeFrame(Testing::AppDriver& app) {
    const auto start = std::chrono::steady_clock::now();
    app.StepRendered();
    Engine::Graphics::Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The median difference between frames with `change` on and off, in turns of `block` frames after one to settle.
double Extra(Testing::AppDriver& app, const std::function<void(bool)>& change, int block = 1) {
    std::vector<double> on, off;
    for (int frame = 0; frame < FRAMES; frame += block)
        for (const bool state : {true, false}) {
            change(state);
            if (block > 1)
                app.StepRendered();
            for (int i = 0; i < block; ++i)
                (state ? on : off).push_back(TimeFrame(app));
        }
    return Median(on) - Median(off);
}

} // namespace

int main(int argc, char** argv) {
    const auto wanted = [&](std::string_view name) { return argc < 2 || name == argv[1]; };
    if (!wanted("blur_extra_ms") && !wanted("anaglyph_extra_ms"))
        return 0;
    Testing::AppDriver app;
    app.Visit("Earth");
    app.LookFromDaySide();
    app.Settle();
    if (wanted("blur_extra_ms")) {
        app.TapControl("MenuButton");
        app.Wait(0.4);
        CamerasEffectsManager& effects = *CamerasEffectsManager::Instance();
        fmt::print("blur_extra_ms {:.2f}\n", Extra(app, [&](bool on) { effects.IsBlurShown = [on] { return on; }; }));
        app.PressBack();
        app.Wait(0.4);
    }
    if (wanted("anaglyph_extra_ms")) {
        const auto anaglyph = [](bool on) {
            States::SetDisplayMode(on ? States::DisplayMode::Anaglyph : States::DisplayMode::Plain);
        };
        fmt::print("anaglyph_extra_ms {:.2f}\n", Extra(app, anaglyph, 10));
    }
}
