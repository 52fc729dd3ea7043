#include "interface/time_machine/original_spinner.h"

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Interface {
namespace {

constexpr float SECONDS_PER_DAY = 86400;

/// The bounds between the speed bands, and each band's column.
constexpr std::array<float, 4> BLUR_SPEEDS{-400, -100, 100, 400};
constexpr std::array<int, 5> BLUR_COLUMNS{-4, -3, 0, -1, -2};

/// At a limit: the resistance for each period of overscroll, and what a step leaves of the speed.
constexpr float RESISTANCE = 0.75f, BRAKING = 0.9f;
/// Braking alone would never quite stop the strip; below this speed the spring takes over.
constexpr float STALL_SPEED = 1;
/// The spring's speed for each unit of overscroll, and the overscroll at which it lets go.
constexpr float SPRING_RATE = 3, SPRING_REST = 0.5f;
/// A strip whose steps would be smaller than this creeps instead, by a period in so many seconds.
constexpr float MIN_VISIBLE_STEP = 0.1f, CREEP_SECONDS = 50;

} // namespace

float OriginalSpinner::SliderSpeed() const {
    return valueProvider ? float(-valueProvider->GetSpeed() * _sliderScale) : 0;
}

void OriginalSpinner::WriteSpeed(float speed, bool alsoAfterPause) {
    if (valueProvider)
        valueProvider->SetSpeed(_sliderScale != 0 ? -double(speed) / _sliderScale : 0, alsoAfterPause);
}

void OriginalSpinner::SetSliderSpeed(float speed) {
    WriteSpeed(speed, false);
}

void OriginalSpinner::setJDPerSec(double jdPerSec, float sliderScale) {
    _sliderScale = sliderScale;
    WriteSpeed(float(sliderScale * jdPerSec), true);
}

void OriginalSpinner::UpdateSliderScale(float scale) {
    const float ratio = _sliderScale != 0 ? scale / _sliderScale : 0;
    const float speed = ratio * SliderSpeed();
    _sliderScale = scale;
    SetSliderSpeed(speed);
}

void OriginalSpinner::TurnNowMode(bool on) {
    if (on)
        SetSliderSpeed(_sliderScale / -SECONDS_PER_DAY);
}

void OriginalSpinner::Pause() {
    if (valueProvider)
        valueProvider->PauseSpeed();
}

void OriginalSpinner::Resume() {
    if (valueProvider)
        valueProvider->ResumeSpeed(true);
}

void OriginalSpinner::Stop() {
    if (valueProvider)
        valueProvider->ResumeSpeed(false);
}

int OriginalSpinner::BlurColumn() const {
    const auto band = std::ranges::upper_bound(BLUR_SPEEDS, SliderSpeed()) - BLUR_SPEEDS.begin();
    return uv_blur_levels >= 1 ? BLUR_COLUMNS[std::size_t(band)] : 0;
}

void OriginalSpinner::OnBegin(Vector2 /*pos*/) {
    _isMouseDown = true;
    _springSpeed = 0;
    OnChanged.Raise();
}

void OriginalSpinner::OnEnd() {
    _isMouseDown = false;
    SpringBack();
}

void OriginalSpinner::OnMove(Vector2 /*pos*/, Vector2 deltaPos) {
    if (!_isMouseDown)
        return;
    SetSliderSpeed(0);
    Spin(deltaPos.y / UVScale(), false);
}

void OriginalSpinner::OnSlide(Vector2 /*pos*/, Vector2 deltaPos, float deltaTime) {
    if (!SpringBack() && deltaTime > 0)
        SetSliderSpeed(deltaPos.y / UVScale() / (2 * deltaTime));
}

void OriginalSpinner::OnWheel(float wheel) {
    if (Time::DeltaTime() <= 0)
        return;
    OnChanged.Raise();
    // The spring may take seconds to settle, so a turn away from the limit does not wait for it.
    if (wheel * _overscroll > 0 && SpringBack())
        return;
    const float kept = wheel * SliderSpeed() < 0 ? 0 : std::abs(SliderSpeed());
    const float speed = std::max(std::abs(wheel) / UVScale() / (2 * Time::DeltaTime()), kept);
    SetSliderSpeed(wheel < 0 ? -speed : speed);
}

bool OriginalSpinner::SpringBack() {
    if (std::abs(_overscroll) < SPRING_REST)
        return false;
    _springSpeed = -SPRING_RATE * _overscroll;
    return true;
}

void OriginalSpinner::Spin(float delta, bool fictive) {
    const double change = fictive || _sliderScale == 0 ? 0 : -double(delta) / _sliderScale;
    MoveStrip(delta, fictive, valueProvider && valueProvider->UpdateValue(valueProvider->GetValue() + change));
}

void OriginalSpinner::MoveStrip(float delta, bool fictive, bool atLimit) {
    if (atLimit) {
        const float strain = Mathf::Clamp01(std::abs(_overscroll) * RESISTANCE / repeat_height);
        if (!fictive)
            SetSliderSpeed(SliderSpeed() * BRAKING);
        delta *= fictive ? strain : 1 - strain;
        _overscroll += delta;
        if (const float speed = SliderSpeed(); speed != 0 && std::abs(speed) < STALL_SPEED) {
            SetSliderSpeed(0);
            SpringBack();
        }
    } else {
        _overscroll = 0;
    }
    if (std::abs(_overscroll) < SPRING_REST)
        _springSpeed = 0;
    if (std::abs(delta) < MIN_VISIBLE_STEP && !fictive && SliderSpeed() != 0)
        delta = (delta > 0 ? 1.0f : -1.0f) * repeat_height * Time::DeltaTime() / CREEP_SECONDS;
    _sliderPos = MathLib::MathEx::Remainder(_sliderPos + delta, repeat_height);
}

// The provider ran the value at the start of the frame; the strip follows that run.
void OriginalSpinner::Update() {
    const auto [speed, atLimit] = valueProvider ? valueProvider->GetLastStep() : std::pair{0.0, false};
    if (speed != 0)
        MoveStrip(float(-speed * _sliderScale) * Time::DeltaTime(), false, atLimit);
    else if (_springSpeed != 0)
        Spin(_springSpeed * Time::DeltaTime(), true);
    else if (!_isMouseDown)
        _sliderPos = std::floor(_sliderPos);
}

void OriginalSpinner::LateUpdate() {
    if (!ActualMaterial() || !UVRect())
        return;
    const Vector2 whole = ScaledUVSize() / UVScale();
    const float scroll = MathLib::MathEx::Remainder(WholePixel(_sliderPos), repeat_height);
    CheckMesh().OwnMaterial()->SetTextureOffset(
        Material::MAIN_TEXTURE, {(uv_left + float(BlurColumn()) * uv_width) / whole.x, (uv_top - scroll) / whole.y});
}

void OriginalSpinner::UpdateMesh() {
    Mesh& mesh = CheckMesh().OwnMesh();
    mesh.Clear();
    const TexturePtr texture = ActualMaterial() ? ActualMaterial()->MainTexture() : nullptr;
    if (!texture)
        return Log::Info("spinner:{} no _MainTex_ texture", Object().Name());
    if (!UVRect())
        return Log::Info("spinner:{} zero size texture", Object().Name());
    texture->SetWrap(TextureWrap::Repeat);

    const Vector2 corner = insetMin * PixelScale() - size / 2;
    const Vector2 extent = size - (insetMin + insetMax) * PixelScale();
    const Rect area{corner.x, corner.y, extent.x, extent.y};
    // The picture is repeated rather than stretched, so that it keeps up with the finger at any height.
    uv_height = extent.y / PixelScale();
    mesh.SetQuad(area, ToUV(back_uv));
    std::vector<Vector2> back = mesh.Data().uv;
    mesh.SetQuad(area, ToUV({0, uv_top, uv_width, uv_height}));
    mesh.Edit().uv2 = std::move(back);
}

} // namespace Orvane::Interface
