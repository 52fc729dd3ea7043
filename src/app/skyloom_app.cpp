/*
 * Puts the layers together and describes the two scenes. ConnectSkyloom wires services, hooks and
 * templates; OpenSkyloom then registers the scene builders and loads the loading scene, whose
 * RunApplication later adds the main scene by name. BuildMainScene creates the solar system before
 * the interface, which is built on its controller.
 */
#include "app/skyloom_app.h"

#include "app/loading_camera.h"
#include "app/platform_wiring.h"
#include "app/run_application.h"
#include "app/scene_changes.h"
#include "core/clock/simulation_clock.h"
#include "core/sound/audio.h"
#include "core/state/states.h"
#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "loading/lod/lod_resource_loader.h"
#include "movies/player/movie_scenes.h"
#include "movies/spacecraft/scenes_manager.h"
#include "online/adcore/states_provider.h"
#include "online/network/lod_downloads.h"
#include "online/start_online.h"
#include "render/effects/cameras_effects_manager.h"
#include "scene/core/main_scene.h"
#include "ui/interface_camera.h"
#include "ui/style/styles.h"
#include "ui/templates/toolkit_templates.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

void RegisterTemplates() {
    Interface::StartToolkit();
    LoadingCamera::RegisterTemplate();
    RegisterSceneTemplates();
    SkyloomUI::RegisterTemplates();
    Movies::RegisterMovies();
    Spacecraft::RegisterScenes();
}

void ConnectStates() {
    // The core's states and audio reach the interface styles, the online provider and the user's
    // sound settings through these hooks.
    States::Hooks().SetStyleMode = [](const std::string& tag) { Interface::Styles::Instance().SetCurrentModeTag(tag); };
    States::Hooks().MakeStatesProvider = Service::AdCore::StatesProvider::Publish;
    Audio::Hooks().IsSoundsOn = States::IsSounds;
    Audio::Hooks().IsMusicOn = States::IsMusic;
    Audio::Hooks().CustomVolume = [] { return 1.0f; };
}

void BuildLoadingScene() {
    SceneObject::Create("RunApplication").AddComponent<RunApplication>();
}

void BuildMainScene() {
    Interface::InterfaceCamera::CreateAll();
    SolarSystem& scene = BuildSolarScene();
    FollowMainScene(scene);
    // While the loading screen is up, the scene's opening counts its steps.
    scene.Links().isLoading = RunApplication::IsActive;
    // A return from a movie builds this scene again with no bootstrap running; Step then does
    // nothing.
    scene.Links().LoadingStep.Connect(scene, RunApplication::Step);
    SceneObject::Create("Clock").AddComponent<SimulationClock>();
    SkyloomUI& ui = SkyloomUI::Build(scene);
    ConnectToPlatform(ui.Alerts());
    // Only panels show the blurred scene; the small glass buttons look the same without it.
    Scene::FindComponent<CamerasEffectsManager>()->IsBlurShown = [live = Handle(&ui)] {
        // The handle reads null once the interface is gone, which turns the blur off. A panel in
        // motion counts too, so the blur lasts until it has closed.
        return live && (live->Panels().IsAnyOpened() || live->Panels().IsAnyAnimating());
    };
}

} // namespace

void ConnectSkyloom() {
    ConnectLodDownloads(LodResourceLoader::MainLoader());
    StartPlatform();
    ConnectStates();
    Service::StartOnline();
    KeepResourcesAcrossScenes();
    ReturnFromFailedScenes();
    // This must come before a scene loads: RunApplication instantiates the loading camera's
    // template as soon as it is created.
    RegisterTemplates();
}

void OpenSkyloom() {
    Scene::Register(std::string(LOADING_SCENE), BuildLoadingScene);
    Scene::Register(std::string(MAIN_SCENE), BuildMainScene);
    Scene::Load(std::string(LOADING_SCENE));
}

} // namespace Orvane::Skyloom
