/*
 * Asks the controller afresh at each call, so the bodies get its present state; the one thing kept
 * here is the list of covered rectangles.
 */
#include "scene/core/solar_body_context.h"

#include "engine/host/screen.h"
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

std::span<const Engine::Rect> SolarBodyContext::CoveredScreen() const {
    // The obstacles are measured from the screen's bottom-left corner, the result from its centre:
    // on a 1000 by 800 screen a corner at 600, 100 becomes 100, -300.
    const Engine::Vector2 centre = Engine::Screen::Size() / 2;
    _covered.clear();
    for (const Engine::Rect rect : _scene.CaptionObstacles())
        _covered.push_back({rect.x - centre.x, rect.y - centre.y, rect.width, rect.height});
    return _covered;
}

} // namespace Orvane::Skyloom
