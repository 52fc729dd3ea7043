#include "movies/spacecraft/scenes_manager.h"

#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/host/screen.h"
#include "engine/physics/mesh_collider.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "movies/spacecraft/control_camera.h"
#include "movies/spacecraft/craft_framing.h"
#include "movies/spacecraft/landed_camera_control.h"
#include "movies/spacecraft/scene_interface.h"
#include "movies/spacecraft/scene_main.h"
#include "movies/spacecraft/scene_provider.h"
#include "online/packs/store_entry.h"
#include "online/packs/store_provider.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/graphics_utils.h"
#include "scene/core/camera/scene_camera_manager.h"
#include "scene/core/solar_system.h"
#include "scene/scene_layers.h"
#include "ui/builder.h"
#include "ui/interface_camera.h"

#include <fmt/core.h>

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {
namespace {

/// Where the scene's input surface lies, behind every control of the interface.
constexpr float INPUT_SURFACE_Z = 9000;

TexturePtr Splash() {
    return Texture::Load("InterfaceTextures/skyloom" + lib::Utils::ScreenProportionsAndOrientation());
}

void BuildLoader() {
    SceneObject& loader = SceneObject::Create("ScenesManager");
    // Keeps the splash on the screen while the scene is read.
    loader.AddComponent<Camera>(CameraSettings{.clearMode = ClearMode::SolidColor, .cullingMask = 0});
    loader.AddComponent<ZKL_3DScenesManager>();
}

SceneObject& Required(SceneObject& root, const std::string& path) {
    SceneObject* found = path.empty() ? &root : root.Find(path);
    if (!found)
        throw std::runtime_error(fmt::format("{}: there is no \"{}\"", root.Name(), path));
    return *found;
}

struct Cameras {
    Camera* main = nullptr;
    Camera* stars = nullptr;
    CamerasEffectsManager* effects = nullptr;
};

Cameras BuildCameras(const SceneBlock& block) {
    const SceneBlock::CameraSetup& setup = block.camera;
    SceneObject& rig = SceneObject::Create("CameraManager");
    Cameras cameras;
    SceneObject& mainObject = rig.AddChild("MainCamera");
    cameras.main = &mainObject.AddComponent<Camera>(CameraSettings{
        .depth = CameraDepths::MAIN,
        // Behind the craft: the stars, which their own camera draws first, or the sky box, or the background.
        .clearMode = block.drawStars                ? ClearMode::Depth
                     : !block.render.skybox.empty() ? ClearMode::Skybox
                                                    : ClearMode::SolidColor,
        .backgroundColor = setup.background,
        .cullingMask = Layers::ALL & ~Interface::InterfaceLayers::MASK & ~Layers::Bit(SceneLayers::STARS),
        .fieldOfView = setup.fieldOfView,
        .nearClipPlane = setup.nearClipPlane,
        .farClipPlane = setup.farClipPlane,
        // The stars have a camera of their own: this one's depth spans no more than the scene, and the ground,
        // which covers most of a landed view, is shaded only where nothing stands in front of it.
        .opaqueNearestFirst = true});
    if (block.drawStars) {
        SceneObject& starsObject = rig.AddChild("StarsCamera");
        cameras.stars = &starsObject.AddComponent<Camera>(CameraSettings{.depth = CameraDepths::STARS,
                                                                         .backgroundColor = setup.background,
                                                                         .cullingMask = Layers::Bit(SceneLayers::STARS),
                                                                         .fieldOfView = setup.fieldOfView,
                                                                         .nearClipPlane = 1,
                                                                         .farClipPlane = 1e20f});
        starsObject.SetLayer(SceneLayers::STARS);
    }
    SceneObject* hud = Scene::Find("InterfaceCameras/InterfaceCamera");
    rig.AddComponent<SceneCameraManager>(cameras.main, cameras.stars, hud ? hud->GetComponent<Camera>() : nullptr);

    // Renders the stars and the scene before anything else, to the screen or a second display, and blurs the
    // picture behind the info panel while it is open.
    SceneObject& effectsObject = SceneObject::Create("CamerasEffects");
    effectsObject.AddComponent<Camera>(
        CameraSettings{.depth = CameraDepths::EFFECTS, .clearMode = ClearMode::Nothing, .cullingMask = 0});
    auto& effects = effectsObject.AddComponent<CamerasEffectsManager>();
    for (Camera* camera : {cameras.stars, cameras.main})
        if (camera)
            effects.mainCameras.emplace_back(camera);
    cameras.effects = &effects;
    return cameras;
}

/// The layer of a planet whose light is its own.
constexpr int BACKDROP_LAYER = SceneLayers::SKY;

/// A planet behind the craft, as the bake places it, lies off to one side of the start view, beside the craft in a
/// wide window. A window taller than wide is too narrow for it there: the planet is swung about the craft to stand
/// above it in the view instead, its globe and its rings whole in the empty sky over the craft. The Sun's light on it
/// swings with it, so that it keeps the phase the wide window shows and the shadows the bake laid on its globe and
/// rings still fall away from the light, where under the craft's own Sun it would stand half lit; and as a taller
/// window sees less across, it is drawn as if from farther off, its rings within four fifths of the window's width.
void FitBackdropToWindow(SceneObject& scene, const SceneBlock::CameraSetup& setup, Vector3 startDir) {
    if (Screen::Height() <= Screen::Width() || !setup.ground.empty())
        return;
    std::vector<MeshRenderer*> planet;
    std::vector<Vector3> outline;
    Vector3 centre;
    for (MeshRenderer* part : scene.GetComponentsInChildren<MeshRenderer>()) {
        const std::string& name = part->Object().Name();
        if (name != "Saturn" && name != "SaturnRings")
            continue;
        planet.push_back(part);
        if (!part->SharedMesh())
            continue;
        for (const Vector3 vertex : part->SharedMesh()->Data().vertices)
            outline.push_back(part->Object().TransformPoint(vertex));
        if (name == "Saturn") {
            for (const Vector3 vertex : part->SharedMesh()->Data().vertices)
                centre += part->Object().TransformPoint(vertex);
            centre /= float(std::max<std::size_t>(part->SharedMesh()->Data().vertices.size(), 1));
        }
    }
    if (planet.empty() || centre.SqrMagnitude() == 0)
        return;
    const Vector3 forward = -startDir.Normalized();
    const Vector3 up = (setup.startUp - forward * Vector3::Dot(setup.startUp, forward)).Normalized();
    const Vector3 right = Vector3::Cross(up, forward).Normalized();
    const float tanUp = std::tan(setup.fieldOfView / 2 * Mathf::DEG_TO_RAD);
    const float tanAcross = tanUp * float(Screen::Width()) / float(Screen::Height());
    // Over the view's axis by a little more than half the way to the window's top edge.
    constexpr float ABOVE = 0.55f;
    const Quaternion swing =
        Quaternion::FromToRotation(centre.Normalized(), (forward + up * (ABOVE * tanUp)).Normalized());
    // How far the planet and its rings reach across and up from their middle in the view, as tangents of the angle.
    const Vector3 middle = swing * centre;
    const auto seen = [&](Vector3 point) {
        const float ahead = std::max(Vector3::Dot(point, forward), 1e-3f);
        return Vector2{Vector3::Dot(point, right) / ahead, Vector3::Dot(point, up) / ahead};
    };
    const Vector2 at = seen(middle);
    float across = 0, over = 0;
    for (const Vector3 point : outline) {
        const Vector2 p = seen(swing * point);
        across = std::max(across, std::abs(p.x - at.x));
        over = std::max(over, p.y - at.y);
    }
    // The rings take this share of the window's width at most, and the globe and rings stay clear of its top edge.
    constexpr float MOST_ACROSS = 0.8f, TOP_ROOM = 0.94f;
    float shrink = 1;
    if (across > 0)
        shrink = std::min(shrink, (MOST_ACROSS * tanAcross - std::abs(at.x)) / across);
    if (over > 0)
        shrink = std::min(shrink, (TOP_ROOM * tanUp - at.y) / over);
    shrink = std::clamp(shrink, 0.2f, 1.0f);
    for (Light* sun : scene.GetComponentsInChildren<Light>()) {
        if (sun->type != Light::Type::Directional || !(sun->cullingMask & Layers::Bit(BACKDROP_LAYER)))
            continue;
        auto& light = SceneObject::Create("BackdropSunlight").AddComponent<Light>(Light::Type::Directional);
        light.color = sun->color;
        light.intensity = sun->intensity;
        light.Object().SetParent(&scene);
        light.Object().SetRotation(swing * sun->Object().Rotation());
        light.cullingMask = Layers::Bit(BACKDROP_LAYER);
        sun->cullingMask &= ~Layers::Bit(BACKDROP_LAYER);
        break;
    }
    for (MeshRenderer* part : planet) {
        SceneObject& object = part->Object();
        object.SetLocalPosition(middle + (swing * object.LocalPosition() - middle) * shrink);
        object.SetLocalRotation(swing * object.LocalRotation());
        object.SetLocalScale(object.LocalScale() * shrink);
        object.SetLayer(BACKDROP_LAYER);
    }
}

/// The control that turns touches into camera moves, on the object that it returns.
SceneObject& BuildCameraControl(const SceneBlock::CameraSetup& setup, SceneObject& scene, Camera& main) {
    SceneObject& target = Required(scene, setup.target);
    SceneObject& object = SceneObject::Create("CameraControl");
    object.SetLocalPosition({0, 0, INPUT_SURFACE_Z});
    if (setup.ground.empty()) {
        auto& orbit = object.AddComponent<ControlCamera>();
        orbit.Anchor = {Interface::BOTH_SIDE, Interface::BOTH_SIDE};
        orbit.SetMouseControl(true);
        orbit.targetTransform = &target;
        orbit.cameraTransform = &main.Object();
        orbit.minDistance = setup.minDistance;
        orbit.maxDistance = setup.maxDistance;
        orbit.startCameraDistance = setup.startDistance;
        orbit.startDir = setup.startDir;
        orbit.startUp = setup.startUp;
        orbit.zoomCoeficient = setup.zoomCoeficient;
        orbit.rotateWithObject = setup.rotateWithObject;
        orbit.landedObject = setup.landedObject;
        if (!setup.extent.empty()) {
            // The craft opens whole in the window, whatever its shape, with room round it; the nearest stop stays the
            // scene's own, so that a part can still be seen close.
            constexpr float START_ROOM = 1.1f;
            const FrameWindow window = SceneFrameWindow(float(Screen::Width()), float(Screen::Height()),
                                                        setup.fieldOfView, orbit.PixelScale());
            // A window taller than wide turns the view a little about the craft, to the side that holds it largest.
            constexpr float MOST_TURN = 25;
            orbit.startDir = StartDirectionForWindow(setup.extent, setup.startDir, setup.startUp, window, MOST_TURN);
            const float whole = DistanceToHoldWhole(setup.extent, orbit.startDir, setup.startUp, window);
            orbit.startCameraDistance = std::max(setup.startDistance, START_ROOM * whole);
            orbit.maxDistance = std::max(setup.maxDistance, orbit.startCameraDistance);
            // A window taller than wide sees less across: its nearest stop stands back by as much, so that it holds
            // as much of the craft across as a square window's does.
            const float tall = float(Screen::Height()) / std::max(float(Screen::Width()), 1.0f);
            orbit.minDistance = std::min(setup.minDistance * std::max(tall, 1.0f), orbit.startCameraDistance);
        }
        return object;
    }
    const SceneObject& ground = Required(scene, setup.ground);
    if (!ground.GetComponent<MeshCollider>())
        throw std::runtime_error(fmt::format("{}: the ground \"{}\" has no collider", scene.Name(), setup.ground));
    auto& landed = object.AddComponent<LandedCameraControl>();
    landed.Anchor = {Interface::BOTH_SIDE, Interface::BOTH_SIDE};
    landed.SetMouseControl(true);
    landed.targetTransform = &target;
    landed.cameraTransform = &main.Object();
    auto& body = SceneObject::Create("CameraBody").AddComponent<CharacterController>();
    landed.controller = std::make_unique<CameraBody>(body, setup.eyeHeight, setup.radius);
    landed.minDistance = setup.minDistance;
    landed.maxDistance = setup.maxDistance;
    landed.distance = std::clamp(setup.startDistance, setup.minDistance, setup.maxDistance);
    landed.extent = setup.extent;
    landed.fieldOfView = setup.fieldOfView;
    main.Object().SetRotation(Quaternion::Euler(setup.pitch, setup.yaw, 0));
    return object;
}

} // namespace

OpenedScene& TheOpenedScene() {
    return Application::Service<OpenedScene>();
}

void ReleaseOpenedScene() {
    TheOpenedScene() = {};
}

std::optional<std::filesystem::path> ZKL_3DScenesManager::PathForSceneFile(std::string_view name) {
    if (!SceneProvider::IsSceneId(name))
        return std::nullopt;
    const std::string file = std::string(name) + ".engine3d";
    const std::filesystem::path packaged = Service::StoreEntry::PackagedDir() / file;
    std::error_code ignored;
    return std::filesystem::exists(packaged, ignored) ? packaged : Service::StoreEntry::StorageDir() / file;
}

void ZKL_3DScenesManager::Start() {
    Platform::CircleProgressIndicator::Show(true);
    CameraFade::Add(1, Splash());
    BeginLoad();
}

void ZKL_3DScenesManager::BeginLoad() {
    StartRoutine(LoadScene(SolarSystem::CurrentSceneName()));
}

Routine ZKL_3DScenesManager::LoadScene(std::string id) {
    ReleaseOpenedScene();
    const auto path = PathForSceneFile(id);
    if (!path)
        co_return Fail(id, "it is not a scene of the catalogue");
    if (!Service::StoreProvider::Instance().ItemInstalled(id))
        co_return Fail(id, "its pack is not installed");
    const std::string url = "file://" + path->string();
    Log::Info("Load {}", url);
    // Shared with the worker's answer, which may come after this loader is gone.
    const auto answer = std::make_shared<std::optional<AssetBundlePtr>>();
    LoadManager::LoadAsset(path->string(), [answer](AssetBundlePtr bundle) { *answer = std::move(bundle); });
    while (!answer->has_value())
        co_await NextFrame();
    const AssetBundlePtr bundle = **answer;
    if (!bundle)
        co_return Fail(id, "its bundle is missing or damaged");
    if (!bundle->Scene() || bundle->Scene()->name != id)
        co_return Fail(id, "its bundle holds no such scene");
    Log::Info("Load complete");
    TheOpenedScene() = {id, bundle};
    if (Camera* camera = Object().GetComponent<Camera>())
        camera->clearMode = ClearMode::Nothing;
    // The scene replaces this one at the next frame, and fades in from the splash picture itself.
    Scene::Load(id);
}

void ZKL_3DScenesManager::Fail(const std::string& id, std::string_view why) {
    Log::Warning("The scene \"{}\" cannot be opened: {}", id, why);
    LoadComplete();
    Scene::LoadFailed().Raise(id);
}

void ZKL_3DScenesManager::LoadComplete() {
    if (std::exchange(_completed, true))
        return;
    Log::Info("ScenesManager - LoadComplete");
    Platform::CircleProgressIndicator::Show(false);
}

void ZKL_3DScenesManager::OnDestroy() {
    LoadComplete();
}

void BuildSpacecraftScene(const std::string& id) {
    // Taken: what the scene is built of keeps what it needs, and the rest goes when the build ends.
    const OpenedScene opened = std::exchange(TheOpenedScene(), {});
    if (opened.id != id || !opened.bundle || !opened.bundle->Scene())
        throw std::runtime_error(fmt::format("{}: the scene's bundle is not open", id));
    const SceneBlock& block = *opened.bundle->Scene();
    const auto root = AssetAs<ObjectTemplate>(opened.bundle->LoadAsset(block.name, AssetKind::GameObject));
    if (!root)
        throw std::runtime_error(fmt::format("{}: the bundle has no object of that name", id));

    Interface::InterfaceCamera::CreateAll();
    SceneObject& scene = root->Instantiate(nullptr);
    const Cameras cameras = BuildCameras(block);
    SceneObject& control = BuildCameraControl(block.camera, scene, *cameras.main);
    const ControlCamera* orbit = control.GetComponent<ControlCamera>();
    FitBackdropToWindow(scene, block.camera, orbit ? orbit->startDir : block.camera.startDir);
    SceneObject* overlay = Scene::Instantiate("UI/SceneInterface");
    SceneInterface* ui = overlay ? overlay->GetComponent<SceneInterface>() : nullptr;

    auto& info = scene.AddComponent<SceneInfoObject>();
    info.sceneName = block.infoSceneName;
    info.objectName = block.infoObjectName;
    auto& main = scene.AddComponent<ZKL_SceneMain>();
    main.settings = FromBlock(
        block.render, block.render.skybox.empty()
                          ? nullptr
                          : AssetAs<Material>(opened.bundle->LoadAsset(block.render.skybox, AssetKind::Material)));
    main.lightmaps = opened.bundle->Lightmaps();
    main.DrawStars = block.drawStars;
    main.infoObject = &info;
    main.goUI = overlay;
    // The scene's parts are handed one another here, where they are made: none looks the others up.
    main.overlay = ui;
    if (ui) {
        main.closeButton = ui->closeButton;
        ui->sceneMain = &main;
    }
    main.effectsManager = cameras.effects;
    main.orbitControl = control.GetComponent<ControlCamera>();
    main.landedControl = control.GetComponent<LandedCameraControl>();
    if (ControlCamera* orbit = main.orbitControl.Get())
        orbit->overlay = ui;
    if (LandedCameraControl* landed = main.landedControl.Get())
        landed->overlay = ui;
    if (cameras.effects)
        cameras.effects->IsBlurShown = [ui = Handle(ui)] {
            const Interface::PanelManager* panels = ui ? ui->panelManager.Get() : nullptr;
            return panels && (panels->IsAnyOpened() || panels->IsAnyAnimating());
        };
}

void RegisterScenes() {
    SceneInterface::RegisterTemplates();
    Scene::Register(std::string(LOADER_SCENE), BuildLoader);
    for (const SceneRow& row : SCENE_ROWS) {
        std::string id(row.id);
        Scene::Register(id, [id] { BuildSpacecraftScene(id); });
    }
}

void MakeScenesManagerParts() {
    Engine::Application::Make<OpenedScene>();
}

} // namespace Orvane::Skyloom::Spacecraft
