/// An endless vertical strip, like the drum of a picker, that is dragged and flung. Its texture repeats every
/// `repeat_height` pixels, has blurred copies to the left of the sharp one, and a fixed image for the second UV.
#pragma once

#include "ui/sprites/sprite_base.h"

#include <limits>

namespace Orvane::Interface {

class Spinner : public SpriteBase {
public:
    enum class PhysicsType { INFINITE_INNERTION, SLOWDOWN, NO_INNERTION };

    /// The position, and its change.
    Event<Spinner&, double, double> OnChanged;

    int uv_blur_levels = 0;
    float repeat_height = 80;
    /// In the sprite's UV figures.
    Engine::Rect back_uv{0, 0, 48, 640};
    /// Of the strip within the control, in points.
    Vector2 insetMin, insetMax;
    /// Points, and points a second.
    double sliderPos = 0, sliderSpeed = 0;
    double minimalPos = -std::numeric_limits<double>::infinity(), maximalPos = std::numeric_limits<double>::infinity();
    PhysicsType physicsType = PhysicsType::SLOWDOWN;
    /// The step that a slowing strip rests on; 0 for none.
    double discretization = 0;

    void Stop();
    /// Undoes Stop.
    void Continue();
    /// Where the strip will come to rest.
    double InertionTarget() const;
    int BlurLevel() const;
    void SetUV();
    void UpdateMesh() override;

    bool IsScrollable() const override { return true; }
    void OnBegin(Vector2 /*pos*/) override { Stop(); }
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override;

protected:
    void Update() override;

private:
    double Limited(double pos) const { return std::max(minimalPos, std::min(pos, maximalPos)); }
    void Coast(double seconds);
    void Settle(double seconds);

    double _releaseTime = 0;
    double _prevSliderSpeed = 0, _prevSliderPos = 0;
};

} // namespace Orvane::Interface
