#include "app/scene_changes.h"

#include "app/skyloom_app.h"
#include "core/lifecycle/memory_warning_listener.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/graphics.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "loading/textures/texture_manager.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "scene/core/solar_system.h"

#include <malloc.h>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

struct Links {
    Connection leaving, left, frame, memory, failed;
    /// The controller that the main scene's builder made, null once its scene is gone. Asked in every frame while
    /// textures are kept, so it is held here rather than searched for among the loaded objects.
    Handle<SolarSystem> main;
};

/// The solar system's controller while it is live.
SolarSystem* LiveSolarSystem() {
    SolarSystem* scene = Application::Service<Links>().main;
    return scene && scene->IsLive() ? scene : nullptr;
}

/// Back, with the opening's cover gone: the selected body has asked for its textures and holds them.
bool IsMainSceneShown() {
    return LiveSolarSystem() && !CameraFade::Current();
}

} // namespace

void KeepResourcesAcrossScenes() {
    Links& links = Application::Service<Links>();
    // The main scene opens beside the loading scene, whose name it keeps until another scene replaces both.
    links.leaving = Scene::Leaving().Connect([](const std::string&) {
        if (LiveSolarSystem())
            TextureManager::Instance().KeepRegistered();
    });
    // Once a scene has gone, the pictures, meshes and materials that only it used leave the caches, and what it freed
    // goes back from malloc's arenas, which would keep it: the next scene is built on what is really in use.
    links.left = Scene::Left().Connect([](const std::string&) {
        Graphics::UnloadUnusedAssets();
        malloc_trim(0);
    });
    links.frame = Application::Current().FrameStarted.Connect([] {
        if (TextureManager::Instance().KeepsAny() && IsMainSceneShown()) {
            TextureManager::Instance().ReleaseKept();
            // The scene left behind freed its memory into malloc's arenas, which keep it; given back, it does not
            // add to what the next scene takes.
            malloc_trim(0);
        }
    });
    if (MemoryWarningListener* memory = MemoryWarningListener::Instance())
        links.memory = memory->UnloadUnusedResources.Connect([] { TextureManager::Instance().ReleaseKept(); });
}

void ReturnFromFailedScenes() {
    Application::Service<Links>().failed = Scene::LoadFailed().Connect([](const std::string& name) {
        if (name == MAIN_SCENE)
            return;
        Launcher::ReportFailedScene(name);
        Platform::CircleProgressIndicator::Show(false);
        Scene::Load(std::string(MAIN_SCENE));
    });
}

void FollowMainScene(SolarSystem& scene) {
    Application::Service<Links>().main = &scene;
}

void MakeSceneChangesParts() {
    Engine::Application::Make<Links>();
}

} // namespace Orvane::Skyloom
