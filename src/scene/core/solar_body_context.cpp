#include "scene/core/solar_body_context.h"

#include "scene/core/solar_system.h"

namespace Orvane::Skyloom {

CameraManager& SolarBodyContext::Rig() const {
    return _scene.SolarCameraManager();
}

const Planet* SolarBodyContext::SelectedPlanet() const {
    return _scene.SelectedPlanet();
}

bool SolarBodyContext::IsPlanetMode() const {
    return _scene.IsPlanetMode();
}

bool SolarBodyContext::IsAnimating() const {
    return _scene.IsAnimating();
}

float SolarBodyContext::CaptionAlpha() const {
    return _scene.CaptionAlpha();
}

const std::vector<Planet*>& SolarBodyContext::AllPlanets() const {
    return _scene.Bodies().AllPlanets();
}

SolarAnimator* SolarBodyContext::Animator() const {
    return &_scene.CurrentSolarAnimator();
}

} // namespace Orvane::Skyloom
