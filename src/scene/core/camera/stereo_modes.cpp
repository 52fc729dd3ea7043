/*
 * Switches the scene's cameras between the plain picture, an anaglyph and stereo television.
 * UpdateDisplayMode compares the setting with the mode in force, takes the old mode down and
 * builds the new one. Building creates the eyes, enters them in the rig's camera lists and then
 * tells listeners; taking down removes them from the lists before they are destroyed. PlaceEyes
 * derives the eyes from the main camera's transform, which still leads although its object is
 * inactive, and SetEyeProjections passes on the field of view and near planes.
 */
#include "scene/core/camera/stereo_modes.h"

#include "engine/base/log.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/external/external_screen_manager.h"
#include "render/external/stereo_tv_cameras.h"
#include "render/galaxy_model.h"
#include "render/lines/gl_line_renderer.h"
#include "render/points/gl_point_renderer.h"
#include "render/stereo/anaglyph_copy.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/scene_layers.h"

using namespace Engine;
using Orvane::States::DisplayMode;

namespace Orvane::Skyloom {
namespace {

/// The star eyes' focus runs from this distance, with the camera at the Sun, to twice the camera's greatest one.
constexpr double STAR_FOCUS_NEAR = 200000, STAR_FOCUS_FAR = 4e14;
// Multiplied by the star focus to give the eye distance: 700 at the nearest focus of 200000,
// before the far sky scale.
constexpr float STAR_EYE_SHARE = 0.0035f;

void Append(BaseCameraManager::CameraList& list, Camera* camera) {
    if (camera)
        list.emplace_back(camera);
}

// Also drops handles whose camera has already gone, so the list does not gather empty ones.
void Erase(BaseCameraManager::CameraList& list, const Camera* camera) {
    std::erase_if(list, [camera](const Handle<Camera>& each) { return !each || each.Get() == camera; });
}

/// A line renderer on `eye` that draws the lines of `source`'s.
void CopyLines(Camera& eye, const Camera& source, MaterialPtr material) {
    const GLLineRenderer* lines = source.Object().GetComponent<GLLineRenderer>();
    if (!lines)
        return;
    auto& copy = eye.Object().AddComponent<GLLineRenderer>();
    // The anaglyph passes a material for its eye; stereo television passes none and draws with the
    // source's own.
    copy.material = material ? material : lines->material;
    copy.Lines = lines->Lines;
}

// A source without points leaves the eye without a renderer.
void SharePoints(Camera& eye, const Camera& source) {
    if (const GLPointRenderer* points = source.Object().GetComponent<GLPointRenderer>())
        eye.Object().AddComponent<GLPointRenderer>().ListPointsData = points->ListPointsData;
}

void SetActive(Camera& camera, bool active) {
    camera.Object().SetActive(active);
}

} // namespace

void StereoModes::UpdateDisplayMode() {
    const DisplayMode wanted = States::GetDisplayMode();
    if (wanted == _mode)
        return;
    // Taking a mode down reactivates cameras that building one has to deactivate, so the old mode
    // goes first. A mode other than these two needs no setup: leaving the old one is enough.
    if (_mode == DisplayMode::StereoTV)
        TurnStereoTvOff();
    else if (_mode == DisplayMode::Anaglyph)
        TurnAnaglyphOff();
    if (wanted == DisplayMode::StereoTV)
        TurnStereoTvOn();
    else if (wanted == DisplayMode::Anaglyph)
        TurnAnaglyphOn();
    _mode = wanted;
}

void StereoModes::TurnAnaglyphOn() {
    Camera& main = _rig.MainCamera();
    SetActive(main, false);
    _leftAnaglyph = &SceneObject::Create("MainCameraAnaglyphLeft").AddComponent<Camera>();
    _rightAnaglyph = &SceneObject::Create("MainCameraAnaglyphRight").AddComponent<Camera>();
    PrepareAnaglyphCamera(*_leftAnaglyph, true);
    PrepareAnaglyphCamera(*_rightAnaglyph, false);
    // Both eyes are fully set up before they are listed and the event is raised, so a listener
    // finds them complete.
    for (Camera* eye : {_leftAnaglyph.Get(), _rightAnaglyph.Get()}) {
        Append(_rig._externalCameras, eye);
        Append(_rig._deviceCameras, eye);
        if (CamerasEffectsManager* effects = CamerasEffectsManager::Instance())
            effects->AddMainCamera(*eye);
    }
    _rig.StereoAnaglyphChanged.Raise();
}

void StereoModes::PrepareAnaglyphCamera(Camera& eye, bool isLeft) {
    Camera& main = _rig.MainCamera();
    eye.Object().SetParent(Scene::Find("/SolarAnimator"));
    // The settings below must follow the copy, which would otherwise overwrite them with the main
    // camera's.
    eye.CopyFrom(main);
    eye.depth = isLeft ? LEFT_ANAGLYPH_DEPTH : RIGHT_ANAGLYPH_DEPTH;
    // Neither eye clears the colour, so what the target already holds stays under both. The right
    // eye clears the depth, so that depths already there do not hide its own layer.
    eye.clearMode = isLeft ? ClearMode::Nothing : ClearMode::Depth;
    eye.cullingMask = Layers::Bit(isLeft ? AnaglyphCopy::LEFT_LAYER : AnaglyphCopy::RIGHT_LAYER);
    CopyLines(eye, main, Material::Create(isLeft ? "GLLine_L" : "GLLine_R"));
    // One eye is enough for the points, since the right one does not clear the colour.
    if (isLeft)
        SharePoints(eye, main);
    // An external screen takes the place of the target copied from the main camera.
    if (const RenderTexturePtr& external = ExternalScreenManager::ExternalTexture())
        eye.target = external;
}

void StereoModes::TurnAnaglyphOff() {
    Camera& main = _rig.MainCamera();
    CamerasEffectsManager* effects = CamerasEffectsManager::Instance();
    // The eyes leave the effects and the lists while they still exist, so that neither is left
    // holding a destroyed camera.
    for (Camera* eye : {_leftAnaglyph.Get(), _rightAnaglyph.Get()}) {
        if (!eye)
            continue;
        if (effects)
            effects->RemoveMainCamera(*eye);
        Erase(_rig._externalCameras, eye);
        Erase(_rig._deviceCameras, eye);
    }
    // The eyes' target may have changed since they were made, so the main camera takes it over
    // before it draws again.
    if (_leftAnaglyph)
        main.target = _leftAnaglyph->target;
    SetActive(main, true);
    for (Handle<Camera>* eye : {&_leftAnaglyph, &_rightAnaglyph})
        if (*eye)
            (*eye)->Object().DestroyImmediate();
    _leftAnaglyph = _rightAnaglyph = nullptr;
    // Comes after the eyes are destroyed and their handles cleared, so that what only they used
    // now counts as unused.
    Graphics::UnloadUnusedAssets();
    _rig.StereoAnaglyphChanged.Raise();
}

// The order matters: the eyes must exist before they can be listed, given lines and points, or
// pointed at textures, and the converters must exist before listeners hear of the change. Unlike
// the anaglyph's eyes, these join only the external list.
void StereoModes::TurnStereoTvOn() {
    Log::Info("Turn stereo tv on");
    _isStereoTV = true;
    States::SetIsStereoTv(true);
    Log::Info("Is stereo");
    SolarCamera* rigs[] = {&_rig.Hud(), &_rig.Main(), &_rig.Stars(), &_rig.Sky()};
    for (SolarCamera* rig : rigs)
        rig->SetStereo(true);
    Log::Info("External cameras");
    for (const SolarCamera* rig : rigs)
        for (Camera* eye : rig->Cameras())
            Append(_rig._externalCameras, eye);

    SetActive(_rig.StarLabelCamera(), false);
    Log::Info("Lines");
    for (Camera* eye : {_rig.Main().Left(), _rig.Main().Right()}) {
        CopyLines(*eye, _rig.MainCamera(), nullptr);
        SharePoints(*eye, _rig.MainCamera());
    }
    // With a layer for each marker eye, a marker can stand at a different place in each picture,
    // as LeftToScreen and RightToScreen give it.
    _rig.Hud().Left()->cullingMask = Layers::Bit(SceneLayers::HUD_LEFT);
    _rig.Hud().Right()->cullingMask = Layers::Bit(SceneLayers::HUD_RIGHT);
    Log::Info("Stars");
    for (Camera* eye : {_rig.Stars().Left(), _rig.Stars().Right()})
        SharePoints(*eye, _rig.StarCamera());

    Log::Info("External texture");
    // Without an external texture the eyes keep the targets copied from their main cameras.
    if (ExternalScreenManager::HasExternalTexture()) {
        auto& output = _rig.Object().AddComponent<StereoTVCameras>();
        output.Init();
        _stereoTVRenderObject = &output;
        // The device shows the left eye's picture for as long as the mode lasts; TurnStereoTvOff
        // gives it the external texture back.
        if (CameraRenderTexture* device = ExternalScreenManager::DeviceTextureScript())
            device->activeTexture = output.LeftTexture;
        RetargetEyes(output.LeftTexture, output.RightTexture);
    }
    Log::Info("Convert pos");
    // They take in no camera state until PlaceEyes calls Calculate.
    _leftToHud.emplace(*_rig.Main().Left(), _rig.HudCamera());
    _rightToHud.emplace(*_rig.Main().Right(), _rig.HudCamera());
    Log::Info("Raise");
    _rig.StereoTVChanged.Raise(true);
    Log::Info("Set z near");
    // The value does not change. It is set again because the eyes did not exist when it was last
    // set.
    _rig.SetZNear(_rig.ZNear());
}

// All four cameras must be in stereo, as the eyes are used without a check. The marker eyes are
// sized in a second pass because their pixel height depends on the target just given: a height of
// 1080 gives a half height of 540 units.
void StereoModes::RetargetEyes(const RenderTexturePtr& left, const RenderTexturePtr& right) const {
    for (const SolarCamera* rig : {&_rig.Hud(), &_rig.Main(), &_rig.Stars(), &_rig.Sky()}) {
        rig->Left()->target = left;
        rig->Right()->target = right;
    }
    // The marker eyes keep one unit to the pixel of their own target.
    for (Camera* eye : {_rig.Hud().Left(), _rig.Hud().Right()})
        eye->orthographicSize = float(eye->PixelHeight()) / 2;
}

void StereoModes::TurnStereoTvOff() {
    if (_stereoTVRenderObject) {
        _stereoTVRenderObject->Cleanup();
        _stereoTVRenderObject->DestroyImmediate();
    }
    _stereoTVRenderObject = nullptr;
    _isStereoTV = false;
    States::SetIsStereoTv(false);
    // Must come before stereo is switched off, which clears the handles by which the eyes are
    // found here.
    for (const SolarCamera* rig : {&_rig.Main(), &_rig.Hud(), &_rig.Sky(), &_rig.Stars()})
        for (Camera* eye : {rig->Left(), rig->Right()})
            Erase(_rig._externalCameras, eye);
    for (SolarCamera* rig : {&_rig.Main(), &_rig.Hud(), &_rig.Sky(), &_rig.Stars()})
        rig->SetStereo(false);
    SetActive(_rig.StarLabelCamera(), true);
    // The external display may have gone first.
    if (CameraRenderTexture* device = ExternalScreenManager::DeviceTextureScript())
        device->activeTexture = ExternalScreenManager::ExternalTexture();
    // Dropped before the event, so that a listener asking for a screen position already gets the
    // main camera's.
    _leftToHud.reset();
    _rightToHud.reset();
    _rig.StereoTVChanged.Raise(false);
}

// Null outside stereo television, and also in it when there was no external texture at the switch.
RenderTexturePtr StereoModes::LeftEyeTexture() const {
    return _stereoTVRenderObject ? _stereoTVRenderObject->LeftTexture : nullptr;
}

// Without a converter both eyes answer with the main camera's position, so callers need not ask
// for the mode.
Vector3 StereoModes::LeftToScreen(Vector3 world) const {
    return _leftToHud ? _leftToHud->TransformPosition(world) : _rig.MainToScreen(world);
}

Vector3 StereoModes::RightToScreen(Vector3 world) const {
    return _rightToHud ? _rightToHud->TransformPosition(world) : _rig.MainToScreen(world);
}

void StereoModes::PlaceEyes() {
    const SceneObject& main = _rig.MainCameraTransform();
    // At a distance of 1000 the eyes focus at 2000, unless the rig's greatest focus is nearer.
    const float focus = std::min(2 * _rig.Distance, _rig.MaxFocusPointsDistance);
    const Vector3 focalPoint = main.Position() + main.Forward() * focus;
    if (_isStereoTV && _rig.Main().IsStereo()) {
        // As a fixed share of the focus, the eye distance grows and shrinks with the zoom, and the
        // ratio of the two stays the same.
        const float eyes = focus * STEREO_TV_EYE_SHARE;
        BaseCameraManager::UpdateSideCamera(_rig.Main().Left()->Object(), main, eyes, focalPoint, _rig.MainUp, true);
        BaseCameraManager::UpdateSideCamera(_rig.Main().Right()->Object(), main, eyes, focalPoint, _rig.MainUp, false);
        const SceneObject& stars = _rig.StarCamera().Object();
        // At distance 0 the stars' focus is 200000, at half the greatest distance about 2e14, and
        // from the greatest on 4e14.
        const double t = std::clamp(double(_rig.Distance) / CameraManager::MAX_CAMERA_DISTANCE, 0.0, 1.0);
        const double starFocus = STAR_FOCUS_NEAR + (STAR_FOCUS_FAR - STAR_FOCUS_NEAR) * t;
        // The focal point and the eye distance both carry the far sky scale, so their proportion
        // is that of the unscaled scene.
        const Vector3 starPoint = (_rig.MainPosition + stars.Forward() * float(starFocus)) * GalaxyModel::FAR_SKY_SCALE;
        const float starEyes = float(starFocus * STAR_EYE_SHARE * GalaxyModel::FAR_SKY_SCALE);
        BaseCameraManager::UpdateSideCamera(_rig.Stars().Left()->Object(), stars, starEyes, starPoint, stars.Up(),
                                            true);
        BaseCameraManager::UpdateSideCamera(_rig.Stars().Right()->Object(), stars, starEyes, starPoint, stars.Up(),
                                            false);
        // The sky's eyes are only turned, never moved apart here, so this step adds no depth
        // between them.
        for (Camera* eye : {_rig.Sky().Left(), _rig.Sky().Right()})
            eye->Object().SetRotation(_rig.MainRotation);
        // Only now, since the converters store the eyes' matrices and would otherwise lag behind
        // the placement above.
        _leftToHud->Calculate();
        _rightToHud->Calculate();
    } else if (_leftAnaglyph && _rightAnaglyph) {
        const float eyes = focus * ANAGLYPH_EYE_SHARE;
        BaseCameraManager::UpdateSideCamera(_leftAnaglyph->Object(), main, eyes, focalPoint, _rig.MainUp, true);
        BaseCameraManager::UpdateSideCamera(_rightAnaglyph->Object(), main, eyes, focalPoint, _rig.MainUp, false);
    }
}

// Eyes that do not exist are skipped, so this can be called in any mode. The sky and star eyes
// take a near plane of their own, and the marker eyes are left out because they are orthographic.
void StereoModes::SetEyeProjections(float fieldOfView, float nearPlane, float farSkyNearPlane) {
    for (Camera* eye : {_rig.Main().Left(), _rig.Main().Right(), _leftAnaglyph.Get(), _rightAnaglyph.Get()})
        if (eye)
            BaseCameraManager::UpdateCameraView(*eye, fieldOfView, nearPlane);
    for (Camera* eye : {_rig.Sky().Left(), _rig.Sky().Right(), _rig.Stars().Left(), _rig.Stars().Right()})
        if (eye)
            BaseCameraManager::UpdateCameraView(*eye, fieldOfView, farSkyNearPlane);
}

} // namespace Orvane::Skyloom
