/*
 * Averages the frame rates within an interval and shows the result as coloured text through a
 * small camera of its own. Start builds the box only in development builds; without its camera,
 * Update returns at once and the rate stays 0.
 */
#include "core/diagnostics/fps_hud.h"

#include "engine/host/screen.h"
#include "engine/scene/time.h"

#include <fmt/core.h>

namespace Orvane {

using namespace Engine;

namespace {

#ifdef NDEBUG
constexpr bool DEVELOPMENT_BUILD = false;
#else
constexpr bool DEVELOPMENT_BUILD = true;
#endif

constexpr Vector2 BOX_SIZE{100, 20};
constexpr int BOX_LAYER = Layers::COUNT - 1;
constexpr float GOOD_FPS = 30, BAD_FPS = 10;
constexpr Color GREEN{0, 1, 0}, YELLOW{1, 0.92f, 0}, RED{1, 0, 0};

} // namespace

void FPSHUD::Start() {
    if (!DEVELOPMENT_BUILD)
        return;
    BuildBox();
    StartInterval();
}

void FPSHUD::Update() {
    // A frame that took no time would divide by zero below.
    if (!_camera || Time::DeltaTime() <= 0)
        return;
    _timeLeft -= Time::DeltaTime();
    // Sums rates, not times: frames of 0.01 and 0.04 seconds average to (100 + 25) / 2 = 62.5.
    _accum += 1 / Time::DeltaTime();
    ++_frames;
    if (_timeLeft <= 0) {
        _fps = _accum / float(_frames);
        // Below 30 the time left stays negative, so sum and count keep growing and the average is
        // renewed in every frame.
        if (_fps >= GOOD_FPS)
            StartInterval();
    }
    _camera->SetPixelRect({0, Screen::Size().y - BOX_SIZE.y, BOX_SIZE.x, BOX_SIZE.y});
    _text->SetText(fmt::format("{:.2f} FPS", _fps));
    _text->SetColor(_fps < BAD_FPS ? RED : _fps < GOOD_FPS ? YELLOW : GREEN);
}

void FPSHUD::BuildBox() {
    SceneObject& box = Object().AddChild("FPS box");
    box.SetLayer(BOX_LAYER);
    _camera = &box.AddComponent<Camera>(CameraSettings{.depth = Mathf::INFINITE,
                                                       .backgroundColor = {0.1f, 0.1f, 0.1f},
                                                       .cullingMask = Layers::Bit(BOX_LAYER),
                                                       .orthographic = true,
                                                       .orthographicSize = BOX_SIZE.y / 2});
    SceneObject& label = box.AddChild("Text");
    label.SetLocalPosition(Vector3::Forward());
    _text = &label.AddComponent<TextMesh>("", TextStyle{.fontSize = 14});
}

void FPSHUD::StartInterval() {
    _accum = 0;
    _frames = 0;
    _timeLeft = updateInterval;
}

} // namespace Orvane
