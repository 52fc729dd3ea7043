/// The endless strip that runs the clock. Dragging it moves a value, and a fling or the wheel sets it spinning; at the
/// value's limits it overshoots and springs back. A strip unit is a point on the screen, and up is forward.
///
/// The value and its speed belong to the provider, which runs the value by itself once a frame; the strip follows that
/// run, and its gestures write the value and the speed. Its own state is only how it looks: the scale, the strip's
/// position and the overscroll.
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

    /// The value's own rate, in value units a second.
    virtual double GetSpeed() const = 0;
    /// Within GetMaxSpeed. `alsoAfterPause`: while paused, it also becomes the speed that a resume brings back.
    virtual void SetSpeed(double speed, bool alsoAfterPause) = 0;
    /// How the value ran by itself in this frame: its speed, and whether it ended at or beyond a limit.
    virtual std::pair<double, bool> GetLastStep() const = 0;
    /// Holds the value still and remembers its speed.
    virtual void PauseSpeed() = 0;
    /// Ends a pause; `restore` brings the remembered speed back.
    virtual void ResumeSpeed(bool restore) = 0;

protected:
    ~IValueProvider() = default;
};

class OriginalSpinner final : public SpriteBase {
public:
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
    float SliderSpeed() const;
    void SetSliderSpeed(float speed);
    /// A scale is strip units a day, and negative; so these rates are the negative of the value's own.
    double getJDPerSec() const { return _sliderScale != 0 ? double(SliderSpeed()) / _sliderScale : 0; }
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
    void Update() override;
    void LateUpdate() override;

    /// A fictive step belongs to the spring: it moves the strip and leaves the value.
    void Spin(float delta, bool fictive);
    /// The strip's share of a step, once the value has been moved.
    void MoveStrip(float delta, bool fictive, bool atLimit);
    /// Strip units a second, written as the provider's speed.
    void WriteSpeed(float speed, bool alsoAfterPause);
    /// Answers whether there was an overscroll to take back.
    bool SpringBack();

    float _sliderScale = 0, _sliderPos = 0;
    float _overscroll = 0;
    /// Not zero while the spring pulls.
    float _springSpeed = 0;
    bool _isMouseDown = false;
};

} // namespace Orvane::Interface
