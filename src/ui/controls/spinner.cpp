/*
 * Shows a moving strip through a fixed window by shifting texture coordinates, not the mesh.
 * OnSlide adds a drag to sliderPos and derives the speed from it. Once MouseManager no longer
 * names this control as the scrolled one, Update lets Coast carry the strip on, and Settle brings
 * it to rest on a step if there are steps. Positions and speeds are in points; the mesh is laid
 * out in pixels.
 */
#include "ui/controls/spinner.h"

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/time.h"
#include "ui/mouse_manager.h"
#include "ui/sprites/nine_slice.h"

#include <algorithm>

namespace Orvane::Interface {
namespace {

using namespace Engine;

/// Points a second, and a second squared.
constexpr double MAX_SPEED = 1000, MIN_SPEED = 100, VERY_BLURRED_SPEED = 400, SLIDER_SLOWDOWN = 600;
/// Too slow to see, but it keeps the direction.
constexpr double ZERO_SPEED = 1.0 / 256;
constexpr double REST_SECONDS = 0.1;
/// Within this share of a step the strip rests on it, whichever way it was going.
constexpr double NEAR_STEP = 0.1;

} // namespace

void Spinner::Stop() {
    // The speed is cleared before InertionTarget is asked, so the answer is a step beside the
    // present position, not the place where coasting would have ended.
    _prevSliderSpeed = std::exchange(sliderSpeed, 0);
    _prevSliderPos = std::exchange(sliderPos, InertionTarget());
    SetUV();
    OnChanged.Raise(*this, sliderPos, 0);
}

void Spinner::Continue() {
    sliderSpeed = _prevSliderSpeed;
    sliderPos = _prevSliderPos;
    SetUV();
    OnChanged.Raise(*this, sliderPos, 0);
}

double Spinner::InertionTarget() const {
    const bool slowing = physicsType == PhysicsType::SLOWDOWN && std::abs(sliderSpeed) > ZERO_SPEED;
    // The stopping distance under a constant slowdown, with the sign of the speed: at 600 points a
    // second it is 600 * 600 / 1200 = 300 points.
    const double rest =
        slowing ? Limited(sliderPos + sliderSpeed * std::abs(sliderSpeed) / (2 * SLIDER_SLOWDOWN)) : sliderPos;
    if (discretization == 0)
        return rest;
    const double below = std::floor(rest / discretization), past = rest / discretization - below;
    // With steps of 50, 103 rests at 100 and 147 at 150 in either direction, while 120 goes to 150
    // only if the speed is positive.
    const bool up = past >= NEAR_STEP && (1 - past < NEAR_STEP || sliderSpeed > 0);
    return (below + (up ? 1 : 0)) * discretization;
}

void Spinner::OnMove(Vector2 pos, Vector2 deltaPos) {
    OnSlide(pos, deltaPos, Time::DeltaTime());
}

void Spinner::OnSlide(Vector2 /*pos*/, Vector2 deltaPos, float deltaTime) {
    const double before = std::exchange(sliderPos, Limited(sliderPos + deltaPos.y / PixelScale()));
    // Uses the distance left after Limited, so pushing against a limit builds up no speed. A slide
    // that moves nothing keeps the old speed unless over 0.1 s has passed since the previous
    // slide.
    if (deltaTime != 0 && sliderPos != before)
        sliderSpeed = std::clamp((sliderPos - before) / deltaTime, -MAX_SPEED, MAX_SPEED);
    else if (Time::Now() - _releaseTime > REST_SECONDS)
        sliderSpeed = 0;
    _releaseTime = Time::Now();
    SetUV();
    OnChanged.Raise(*this, sliderPos, sliderPos - before);
}

void Spinner::Update() {
    const double pos = sliderPos, speed = sliderSpeed;
    if (MouseManager::ScrolledControl() != this)
        Coast(Time::DeltaTime());
    if (sliderPos != pos || sliderSpeed != speed)
        SetUV();
    if (sliderPos != pos)
        OnChanged.Raise(*this, sliderPos, sliderPos - pos);
    _prevSliderPos = sliderPos;
}

void Spinner::Coast(double seconds) {
    if (physicsType == PhysicsType::INFINITE_INNERTION) {
        const double free = sliderPos + sliderSpeed * seconds;
        sliderPos = Limited(free);
        if (sliderPos != free)
            sliderSpeed = 0;
    } else if (physicsType == PhysicsType::SLOWDOWN && std::abs(sliderSpeed) > MIN_SPEED) {
        const double slower =
            std::copysign(std::max(0.0, std::abs(sliderSpeed) - SLIDER_SLOWDOWN * seconds), sliderSpeed);
        // The exchange yields the old speed, so the strip moves by the mean of old and new: from
        // 600, 0.1 s leaves 540 and covers 57 points.
        sliderPos = Limited(sliderPos + (std::exchange(sliderSpeed, slower) + slower) / 2 * seconds);
    } else if (physicsType == PhysicsType::SLOWDOWN && discretization != 0) {
        Settle(seconds);
    } else {
        sliderSpeed = 0;
    }
}

void Spinner::Settle(double seconds) {
    const double target = Limited(InertionTarget()), distance = target - sliderPos;
    // A tenth of the way each frame, at most 100 points a second but at least half a point, so
    // that the strip does arrive. At 60 frames a second, 30 points away moves about 1.67, 10 away
    // moves 1, and 3 away moves 0.5.
    const double step = std::max(0.5, std::min(MIN_SPEED * seconds, std::abs(distance) / 10));
    const bool arrives = step >= std::abs(distance);
    sliderPos = arrives ? target : sliderPos + std::copysign(step, distance);
    // The tiny speed makes the next InertionTarget round the same way, yet is too small to count
    // as coasting there.
    sliderSpeed = arrives ? 0 : std::copysign(ZERO_SPEED, distance);
}

int Spinner::BlurLevel() const {
    // Levels 1 and 2 are for positive speeds, 3 and 4 for negative: 250 gives 1, 400 gives 2, -250
    // gives 3 and -500 gives 4.
    const int level = sliderSpeed < -VERY_BLURRED_SPEED ? 4
                      : sliderSpeed < -MIN_SPEED        ? 3
                                                 : (sliderSpeed >= MIN_SPEED) + (sliderSpeed >= VERY_BLURRED_SPEED);
    return std::min(level, std::max(uv_blur_levels, 0));
}

void Spinner::SetUV() {
    if (!HasMesh() || !UVRect())
        return;
    Mesh& mesh = CheckMesh().OwnMesh();
    const Rect area = NineSlice::Inset(Rect::Around({}, size), insetMin * PixelScale(), insetMax * PixelScale());
    mesh.SetQuad(area, ToUV(back_uv));
    // The background's coordinates are saved to uv2 before the second SetQuad replaces them with
    // the strip's.
    mesh.Edit().uv2 = mesh.Data().uv;
    const float shift = Mathf::Repeat(WholePixel(sliderPos), repeat_height);
    mesh.SetQuad(area, ToUV({uv_left - float(BlurLevel()) * uv_width, uv_top + shift, uv_width, uv_height}));
}

void Spinner::UpdateMesh() {
    if (!ActualMaterial() || !ActualMaterial()->MainTexture())
        Log::Info("spinner:{} no _MainTex_ texture", Object().Name());
    else if (!UVRect())
        Log::Info("spinner:{} zero size texture", Object().Name());
    else {
        // The window is usually taller than the one period that the texture holds.
        ActualMaterial()->MainTexture()->SetWrap(TextureWrap::Repeat);
        SetUV();
    }
}

} // namespace Orvane::Interface
