#include "app/skyloom_app.h"

#include "app/loading_camera.h"
#include "app/run_application.h"
#include "core/start_core.h"
#include "engine/scene/scene.h"
#include "scene/core/main_scene.h"
#include "scene/core/scene_links.h"
#include "ui/interface_camera.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

void RegisterTemplates() {
    Interface::InterfaceLayers::Name();
    LoadingCamera::RegisterTemplate();
    RegisterSceneTemplates();
}

void BuildLoadingScene() {
    auto& bootstrap = SceneObject::Create("RunApplication").AddComponent<RunApplication>();
    SceneLinks::Get().isLoading = RunApplication::IsActive;
    SceneLinks::Get().LoadingStep.Connect(bootstrap, RunApplication::Step);
}

void BuildMainScene() {
    Interface::InterfaceCamera::CreateAll();
    BuildSolarScene();
}

} // namespace

void StartSkyloom() {
    StartCore();
    RegisterTemplates();
    Scene::Register(std::string(LOADING_SCENE), BuildLoadingScene);
    Scene::Register(std::string(MAIN_SCENE), BuildMainScene);
    Scene::Load(std::string(LOADING_SCENE));
}

} // namespace Orvane::Skyloom
