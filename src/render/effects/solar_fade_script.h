/// Fades the view of its camera to black and back, at once or eased over animationTime seconds, through a
/// CameraFadeScript on the same object. The scene uses it to bring the external display in at launch.
#pragma once

#include "mathlib/animation/engine_animated_entity.h"
#include "render/effects/camera_fade_script.h"

namespace Orvane {

class SolarFadeScript final : public Engine::Component {
public:
    using Completion = MathLib::EngineAnimatedFloat::Completion;

    float animationTime = 1;

    /// To clear, or to black. A completion gets true at the end, false when a newer change replaced this one.
    void FadeSpaceInAnimated(Completion completion = {});
    void FadeSpaceOutAnimated(Completion completion = {});
    void FadeSpaceInImmediately();
    void FadeSpaceOutImmediately();
    void AnimationUpdate(float animatedValue);

    float Coverage() const { return _alpha ? _alpha->Value() : 0; }
    CameraFadeScript* Fade() const { return _fade; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Handle<CameraFadeScript> _fade;
    std::unique_ptr<MathLib::EngineAnimatedFloat> _alpha;
};

} // namespace Orvane
