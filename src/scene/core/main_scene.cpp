#include "scene/core/main_scene.h"

#include "engine/graphics/light.h"
#include "engine/scene/scene.h"
#include "render/atmosphere/real_atmosphere.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/lines/gl_line_renderer.h"
#include "render/sun/flares_manager.h"
#include "render/sun/protuberance.h"
#include "render/sun/sun_glow_fake.h"
#include "render/sun/sun_surface_effect.h"
#include "scene/bodies/building/body_templates.h"
#include "scene/core/camera/camera_size_changed.h"
#include "scene/core/solar_system.h"
#include "scene/scene_layers.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr float FIELD_OF_VIEW = 40;
/// Behind every element of the interface, so that it gets only the touches that those leave.
constexpr float INPUT_SURFACE_Z = 9000;
/// The Sun's glow is soft, so its mask needs only half the camera's pixels each way.
constexpr float SUN_MASK_DOWNSAMPLE = 2;
/// Each pass widens and brightens the glow; this many make a corona about a tenth of the Sun's radius deep.
constexpr int SUN_GLOW_BLUR_PASSES = 7;

Camera& AddCamera(SceneObject& object, float depth, int layer, ClearMode clearMode) {
    return object.AddComponent<Camera>(CameraSettings{
        .depth = depth, .clearMode = clearMode, .cullingMask = Layers::Bit(layer), .fieldOfView = FIELD_OF_VIEW});
}

// It keeps the depth that the bodies wrote, so that they hide the markers behind them.
void AddPixelCamera(std::string name, float depth, int layer) {
    SceneObject& object = SceneObject::Create(std::move(name));
    Camera& camera = AddCamera(object, depth, layer, ClearMode::Nothing);
    camera.orthographic = true;
    camera.nearClipPlane = 0.001f;
    object.AddComponent<CameraSizeChanged>();
    CameraManager::SetSizeChangedForCamera(
        object, [&camera](SceneObject&, int, int height) { camera.orthographicSize = float(height) / 2; });
}

// Renders the scene's cameras before any other, to the screen or an external display, and blurs the picture for
// the panels.
void AddCamerasEffects() {
    SceneObject& object = SceneObject::Create("CamerasEffects");
    object.AddComponent<Camera>(
        CameraSettings{.depth = CameraDepths::EFFECTS, .clearMode = ClearMode::Nothing, .cullingMask = 0});
    auto& effects = object.AddComponent<CamerasEffectsManager>();
    for (const char* path :
         {"/SkyCamera", "/StarCamera", "/StarLabelCamera", "/SolarAnimator/MainCamera", "/HudCamera"})
        effects.mainCameras.emplace_back(Scene::Find(path)->GetComponent<Camera>());
}

} // namespace

void RegisterSceneTemplates() {
    SceneLayers::Name();
    RegisterBodyTemplates();
    DeepSky::RegisterTemplates();
    HintCaption::RegisterTemplates();
    Protuberance::RegisterTemplates();
    SunGlowFake::RegisterTemplates();
    RealAtmosphere::RegisterTemplate();
}

SolarSystem& BuildSolarScene() {
    BuildSolarStage();
    SceneObject& root = SceneObject::Create("SolarSystem");
    root.SetLocalPosition({0, 0, INPUT_SURFACE_Z});
    auto& scene = root.AddComponent<SolarSystem>();
    scene.Anchor = {Interface::BOTH_SIDE, Interface::BOTH_SIDE};
    return scene;
}

void BuildSolarStage() {
    SceneObject& animator = SceneObject::Create("SolarAnimator");
    animator.AddComponent<Animation>();
    animator.AddComponent<SolarAnimator>();
    animator.AddChild("planets");
    SceneObject& mainCamera = animator.AddChild("MainCamera");
    AddCamera(mainCamera, CameraDepths::MAIN, SceneLayers::BODIES, ClearMode::Depth);
    mainCamera.AddComponent<GLLineRenderer>();
    auto& sunEffect = mainCamera.AddComponent<SunSurfaceEffect>();
    sunEffect.UseDefaultShaders();
    sunEffect.downsample = SUN_MASK_DOWNSAMPLE;
    sunEffect.blurIterations = SUN_GLOW_BLUR_PASSES;
    sunEffect.SetEnabled(false);

    // The Milky Way's faces change only with the view, which mostly rests.
    AddCamera(SceneObject::Create("SkyCamera"), CameraDepths::SKY, SceneLayers::SKY, ClearMode::SolidColor)
        .keepsPicture = true;
    AddCamera(SceneObject::Create("StarCamera"), CameraDepths::STARS, SceneLayers::STARS, ClearMode::Nothing);
    AddPixelCamera("StarLabelCamera", CameraDepths::STAR_LABELS, SceneLayers::STAR_LABELS);
    AddPixelCamera("HudCamera", CameraDepths::HUD, SceneLayers::HUD);
    AddCamerasEffects();
    SceneObject::Create("CameraManager").AddComponent<CameraManager>();
    SceneObject::Create("hud");
    SceneObject::Create("SunLight").AddComponent<Light>(Light::Type::Point);
    SceneObject::Create("Flares").AddComponent<FlaresManager>(FlaresManager::DefaultMaterial());
    SceneObject::Create("SunGlowFake").AddComponent<SunGlowFake>();
}

} // namespace Orvane::Skyloom
