/*
 * Works out how many device pixels a layout point takes. The DPI and the shorter side of the
 * screen give two raw scales, which are kept; each is then snapped to a supported value, which
 * PixelScale keeps too. Both sets live in one Scales object, so MakePixelScaleParts has to run
 * before a kept scale is asked for. Later screen changes do not reach the kept values.
 */
#include "core/utils/pixel_scale.h"

#include "core/device/device.h"
#include "engine/base/log.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"

#include <algorithm>
#include <optional>

namespace Orvane::Utils {

namespace Screen = Engine::Screen;

namespace {

constexpr float SUPPORTED_SCALES[] = {1, 1.5f, 2, 3, 4};
constexpr float CM_PER_INCH = 2.54f;

struct KnownScreen {
    int longer, shorter;
    float scale;
};
// The longer side comes first in each entry; the lookup sorts the screen's sides the same way, so
// turning the device changes nothing.
constexpr KnownScreen KNOWN_SCREENS[] = {{480, 320, 1},   {960, 640, 2},   {1024, 768, 1.5f}, {1136, 640, 2},
                                         {1334, 750, 2},  {1792, 828, 2},  {1920, 1080, 3},   {2048, 1536, 3},
                                         {2208, 1242, 3}, {2436, 1125, 3}, {2688, 1242, 3},   {3072, 2048, 4}};

struct Scales {
    /// Read from the screen that the host has when first asked for.
    std::optional<std::array<float, 2>> notRounded;
    /// 0 until first asked for.
    std::array<float, 2> rounded{};
};

int ShorterSide() {
    return std::min(Screen::Width(), Screen::Height());
}

// A table entry serves both kinds, so `kind` counts only in the fallback, whose result is not
// snapped to a supported scale.
float EditorScaleOrRaw(int kind) {
    const float known = EditorPixelScale();
    return known != 0 ? known : NotRoundedPixelScale(kind);
}

} // namespace

float PixelScale(int kind) {
    float& scale = Engine::Application::Service<Scales>().rounded.at(kind);
    // Zero can mark an empty slot because every supported scale is at least 1.
    if (scale == 0) {
        scale = RoundPixelScale(kind);
        Engine::Log::Info("roundedPixelScale({}):{}", kind, scale);
    }
    return scale;
}

float RoundPixelScale(int kind) {
    return NearestSupportedScale(NotRoundedPixelScale(kind));
}

float NearestSupportedScale(float rawScale) {
    const float raw = std::max(rawScale, 1.0f);
    // Compares ratios, not differences: 2.47 is off by a factor of 1.235 from 2 but 1.215 from 3,
    // so it gives 3.
    return std::ranges::min(SUPPORTED_SCALES, {}, [raw](float scale) { return std::max(raw / scale, scale / raw); });
}

float NotRoundedPixelScale(int kind) {
    std::optional<std::array<float, 2>>& notRounded = Engine::Application::Service<Scales>().notRounded;
    if (!notRounded)
        notRounded = RawPixelScales();
    return notRounded->at(kind);
}

std::array<float, 2> RawPixelScales() {
    const float dpi = DeviceDPI();
    if (dpi == 0)
        return {1, 1.5f};
    const auto side = float(ShorterSide());
    // The big scale gives 24 points a physical size that grows slowly with the screen.
    const float targetCm = (side / dpi * CM_PER_INCH - 4.987f) * 0.024512308f + 0.375f;
    // At 132 DPI with a shorter side of 768 the small scale is 1 and the big one about 1.33, which
    // snaps to 1.5.
    return {dpi / 132 * 0.75f + side / 768 * 0.25f, dpi * (targetCm / CM_PER_INCH) / 24};
}

float DeviceDPI() {
    return Device::Dpi();
}

float EditorPixelScale() {
    for (const KnownScreen& screen : KNOWN_SCREENS)
        if (screen.longer == std::max(Screen::Width(), Screen::Height()) && screen.shorter == ShorterSide())
            return screen.scale;
    return 0;
}

float EditorPixelScaleSmall() {
    return EditorScaleOrRaw(0);
}

float EditorPixelScaleBig() {
    return EditorScaleOrRaw(1);
}

// Fixes the raw scales if nothing has asked for them yet; the rounded ones are computed afresh
// here and not kept.
void PrintPixelScale() {
    Engine::Log::Info("PIXEL SCALES FOR {0} are {1} and {2}\nRounded PIXEL SCALES FOR {0} are {3} and {4}\n"
                      "Screen DPI = {5}, Device DPI = {6}, Screen size = {7}\nIs tablet = {8}, tablet value = {9}",
                      Device::Model(), NotRoundedPixelScale(0), NotRoundedPixelScale(1), RoundPixelScale(0),
                      RoundPixelScale(1), Screen::Dpi(), DeviceDPI(), ShorterSide(),
                      Device::IsTablet() ? "True" : "False",
                      DeviceDPI() == 0 ? -1 : float(ShorterSide()) / DeviceDPI());
}

void MakePixelScaleParts() {
    Engine::Application::Make<Scales>();
}

} // namespace Orvane::Utils
