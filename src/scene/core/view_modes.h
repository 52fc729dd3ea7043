/// The scene's state machine: the proportional view, the orrery, the info view, and the transitions between them.
#pragma once

#include "scene/core/scene_state.h"

namespace Orvane::Skyloom {

class Planet;
class SolarSystem;

class ViewModes {
public:
    explicit ViewModes(SolarSystem& scene) : _scene(scene) {}

    SceneState CurrentState() const { return _state; }
    bool IsPlanetMode() const { return _state == SceneState::ProportionalMode || _state == SceneState::OrreryMode; }
    /// Whether the view is the orrery, or on its way there.
    bool CurrentViewMode() const { return _state == SceneState::OrreryMode || _state == SceneState::TurnOrreryOn; }
    /// The view mode that the bodies should show; during a change it switches half way.
    SceneState StateInViewModeAnimation() const { return _shown; }

    /// At once. Needs a selected body.
    void SetViewMode(bool isOrrery);
    /// With a transition; ignored outside the two view modes.
    void ToggleViewMode();
    /// Closing is ignored unless the info view is fully open.
    /// The camera goes to frame the selected body, and the panel shows `page`'s page, or the body's own.
    void InfoAppear(bool appear, Planet* page = nullptr);

    /// For the transition clip.
    void PassMiddle(bool orrery);
    /// Once a frame: leaves a transition whose clip has stopped.
    void EndFinishedTransition();

private:
    void Settle(bool orrery);
    void StoreViewMode(bool orrery) const;

    SolarSystem& _scene;
    SceneState _state = SceneState::ProportionalMode;
    SceneState _shown = SceneState::ProportionalMode;
};

} // namespace Orvane::Skyloom
