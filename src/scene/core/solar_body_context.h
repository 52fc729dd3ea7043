/// What the solar system's bodies see of it: its camera rig, its selection, its view mode and its transition clips.
#pragma once

#include "scene/bodies/i_body_context.h"

namespace Orvane::Skyloom {

class SolarSystem;

class SolarBodyContext final : public IBodyContext {
public:
    explicit SolarBodyContext(SolarSystem& scene) : _scene(scene) {}

    CameraManager& Rig() const override;
    const Planet* SelectedPlanet() const override;
    bool IsPlanetMode() const override;
    bool IsAnimating() const override;
    float CaptionAlpha() const override;
    const std::vector<Planet*>& AllPlanets() const override;
    SolarAnimator* Animator() const override;
    /// Valid until the next call.
    std::span<const Engine::Rect> CoveredScreen() const override;

private:
    SolarSystem& _scene;
    mutable std::vector<Engine::Rect> _covered;
};

} // namespace Orvane::Skyloom
