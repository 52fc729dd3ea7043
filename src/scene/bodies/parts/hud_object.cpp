#include "scene/bodies/parts/hud_object.h"

#include "core/utils/pixel_scale.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "engine/text/text_mesh.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "scene/scene_layers.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// Opacity per second.
constexpr float FADE_RATE = 2;
/// Half the marker sprite and half the caption's height, in points, as the body templates make them.
constexpr float MARKER_HALF_SIZE = 8, CAPTION_HALF_HEIGHT = 7;

void Paint(Renderer& renderer, Color color) {
    renderer.SetEnabled(color.a > 0.004f);
    renderer.OwnMaterial()->SetColor(color);
}

} // namespace

void HudObject::Construct(const Planet& owner) {
    if (!_target) {
        _target = Object().Find("target");
        _captionOffsetY = _target->Find("caption")->LocalPosition().y;
    }
    _owner = &owner;
    Object().SetName(owner.ObjectTag());
    for (TextMesh* caption : Object().GetComponentsInChildren<TextMesh>(Inactive::Include))
        caption->SetText(owner.Title());
}

void HudObject::FixUpdate(float visibility) {
    SolarSystem* scene = SolarSystem::Instance();
    if (!scene)
        return;
    const CameraManager& rig = scene->SolarCameraManager();
    const float shorterSide = std::min(rig.HudCameraPixelWidth(), rig.HudCameraPixelHeight());
    float captionY = _captionOffsetY;
    if (_owner->LODIndex() >= 0)
        captionY = std::min(captionY, _captionOffsetY / 2 - _owner->PlanetScreenSize() * shorterSide / 2);
    _lastHudPosition = rig.MainToScreen(_owner->LastPosition());

    const float scale = Utils::PixelScale(1);
    const Vector2 marker = _lastHudPosition.XY();
    const bool hidden = IsBehindADisc(*scene, shorterSide, marker, MARKER_HALF_SIZE * scale);
    const bool captionHidden =
        hidden || IsBehindADisc(*scene, shorterSide, marker + Vector2{0, captionY - CAPTION_HALF_HEIGHT * scale},
                                CAPTION_HALF_HEIGHT * scale);
    const bool speck = _owner->PlanetScreenSize() < Planet::LOD[0];
    const float step = FADE_RATE * Time::DeltaTime();
    const bool marked = speck && !hidden;
    _hudFade = Mathf::MoveTowards(_hudFade, marked ? 1 : 0, marked || hidden ? 2 * step : step);
    const bool captioned = scene->IsPlanetMode() && !captionHidden && (speck || !_owner->Selected());
    _captionFade = Mathf::MoveTowards(_captionFade, captioned ? visibility : 0, captionHidden ? 2 * step : step);

    Show(*_target, _lastHudPosition, _hudFade * visibility, captionY);
    if (_targetLeft)
        Show(*_targetLeft, rig.LeftToScreen(_owner->LastPosition()), _hudFade * visibility, captionY);
    if (_targetRight)
        Show(*_targetRight, rig.RightToScreen(_owner->LastPosition()), _hudFade * visibility, captionY);
}

bool HudObject::IsBehindADisc(SolarSystem& scene, float shorterSide, Vector2 point, float margin) const {
    if (_lastHudPosition.z < 0)
        return false;
    const CameraManager& rig = scene.SolarCameraManager();
    for (const Planet* body : scene.Bodies().AllPlanets()) {
        if (body == _owner || !body->IsAnySurfaceVisible() || body->Visibility() == 0 ||
            body->LastCameraDistance() >= _owner->LastCameraDistance())
            continue;
        const Vector3 centre = rig.MainToScreen(body->LastPosition());
        const float reach = body->PlanetScreenSize() * shorterSide / 2 + margin;
        if (centre.z >= 0 && (centre.XY() - point).SqrMagnitude() < reach * reach)
            return true;
    }
    return false;
}

void HudObject::Show(SceneObject& target, Vector3 position, float markerAlpha, float captionY) const {
    SceneObject& caption = *target.Children().front();
    const Color color = _owner->MarkerColor();
    target.SetLocalPosition(position);
    caption.SetLocalPosition({0, captionY, 0});
    Paint(*target.GetComponent<Renderer>(), color.WithAlpha(markerAlpha));
    Paint(*caption.GetComponent<Renderer>(), color.WithAlpha(_captionFade * SolarSystem::Instance()->CaptionAlpha()));
}

void HudObject::UpdateVisibility(bool show) {
    Object().SetActive(show);
}

void HudObject::SetStereoModeTV(bool on) {
    for (SceneObject* copy : {_targetLeft.Get(), _targetRight.Get()})
        if (copy)
            copy->DestroyImmediate();
    if (on) {
        _targetLeft = &CloneTarget("L", SceneLayers::HUD_LEFT);
        _targetRight = &CloneTarget("R", SceneLayers::HUD_RIGHT);
    }
}

SceneObject& HudObject::CloneTarget(const std::string& suffix, int layer) const {
    SceneObject& copy = _target->Clone(&Object());
    copy.SetName(_target->Name() + suffix);
    copy.SetLayerRecursively(layer);
    return copy;
}

} // namespace Orvane::Skyloom
