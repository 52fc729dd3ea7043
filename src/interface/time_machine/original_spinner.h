/// The endless strip that runs the clock. Dragging it moves a value, and a fling or the wheel sets it spinning; at the
/// value's limits it overshoots and springs back. A strip unit is a point on the screen, and up is forward.
#pragma once

#include "ui/sprites/sprite_base.h"

namespace Orvane::Interface {

class IValueProvider {
public:
    virtual double GetValue() const = 0;
    /// In value units a second; -1 is no limit.
    virtual float GetMaxSpeed() const = 0;
    /// Stores the value within the limits, and answers whether it was at or beyond one.
    virtual bool UpdateValue(double newValue) = 0;

protected:
    ~IValueProvider() = default;
};

class OriginalSpinner final : public SpriteBase {
public:
    /// After whoever else writes the value, so that its limits hold, and before whoever reads it.
    static constexpr int PRIORITY = -5;

    /// The user has taken hold of the strip, or turned the wheel over it.
    Event<> OnChanged;
    Handle<IValueProvider> valueProvider;

    /// From 1 on, the texture has four blurred copies of the strip to the left of the sharp one.
    int uv_blur_levels = 0;
    /// The period of the strip's picture.
    float repeat_height = 80;
    /// The part of the texture that shades the strip and does not scroll.
    Engine::Rect back_uv{0, 0, 48, 640};
    /// Points between the control's edges and the strip.
    Vector2 insetMin, insetMax;

    /// Strip units a second.
    float SliderSpeed() const { return _sliderSpeed; }
    void SetSliderSpeed(float speed);
    /// A scale is strip units a day, and negative; so these rates are the negative of the value's own.
    double getJDPerSec() const { return _sliderScale != 0 ? double(_sliderSpeed) / _sliderScale : 0; }
    double getTouchJDPerSec() const { return -std::abs(getJDPerSec()); }
    void setJDPerSec(double jdPerSec, float sliderScale);
    /// The value keeps its rate.
    void UpdateSliderScale(float scale);
    /// When on, sets the rate of real time.
    void TurnNowMode(bool on);

    void Pause();
    void Resume();
    /// Ends a pause without bringing the speed back.
    void Stop();

    /// How far the strip has been pulled beyond a limit.
    float Overscroll() const { return _overscroll; }
    /// Which copy of the strip shows, in strip widths from the sharp one.
    int BlurColumn() const;

    void OnBegin(Vector2 pos) override;
    void OnEnd() override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override;
    void OnWheel(float wheel) override;
    void UpdateMesh() override;

private:
    int Priority() const override { return PRIORITY; }
    void Update() override;
    void LateUpdate() override;

    /// A fictive step belongs to the spring: it moves the strip and leaves the value.
    void Spin(float delta, bool fictive);
    /// Answers whether there was an overscroll to take back.
    bool SpringBack();

    float _sliderSpeed = 0, _sliderScale = 0, _sliderPos = 0;
    /// Set during a pause.
    std::optional<float> _speedToResume;
    float _overscroll = 0;
    /// Not zero while the spring pulls.
    float _springSpeed = 0;
    bool _isMouseDown = false;
};

} // namespace Orvane::Interface
