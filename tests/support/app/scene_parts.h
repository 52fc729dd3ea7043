/// The main parts of whichever scene is loaded, found as the app finds them: in the scene that owns them. Each is null
/// when the loaded scene has none: the solar system's controller also once it is disabled.
#pragma once

#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "movies/player/form_movie.h"
#include "movies/spacecraft/scene_interface.h"
#include "movies/spacecraft/scene_main.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"

namespace Testing {

inline Orvane::Skyloom::SolarSystem* LiveSolarSystem() {
    auto* scene = Engine::Scene::FindComponent<Orvane::Skyloom::SolarSystem>();
    return scene && scene->IsLive() ? scene : nullptr;
}

/// The live solar system's selected body, or null.
inline Orvane::Skyloom::Planet* LiveSelectedPlanet() {
    Orvane::Skyloom::SolarSystem* scene = LiveSolarSystem();
    return scene ? scene->SelectedPlanet() : nullptr;
}

/// As the menu's switch does: between the orrery and true scale, in the live solar system if there is one.
inline void ToggleViewMode() {
    if (Orvane::Skyloom::SolarSystem* scene = LiveSolarSystem())
        scene->Modes().ToggleViewMode();
}

/// The main interface over the solar system.
inline Orvane::Skyloom::SkyloomUI* LiveInterface() {
    return Engine::Scene::FindComponent<Orvane::Skyloom::SkyloomUI>();
}

inline Orvane::Skyloom::Movies::FormMovie* LiveMovie() {
    return Engine::Scene::FindComponent<Orvane::Skyloom::Movies::FormMovie>();
}

inline Orvane::Skyloom::Spacecraft::ZKL_SceneMain* LiveSceneMain() {
    return Engine::Scene::FindComponent<Orvane::Skyloom::Spacecraft::ZKL_SceneMain>();
}

inline Orvane::Skyloom::Spacecraft::SceneInterface* LiveSceneOverlay() {
    return Engine::Scene::FindComponent<Orvane::Skyloom::Spacecraft::SceneInterface>();
}

} // namespace Testing
