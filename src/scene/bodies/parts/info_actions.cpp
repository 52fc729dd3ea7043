#include "scene/bodies/parts/info_actions.h"

#include "engine/host/screen.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/core/solar_animator.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr int TURN_LAYER = 2;
constexpr float TURN_DEGREES_PER_SECOND = 90;
constexpr float LEISURELY_SECONDS = 2;
/// A chosen feature is framed no closer than where one texel of the globe's map covers this many pixels, so that the
/// ground around it stays sharp enough to read, and no wider than the whole globe.
constexpr float MAX_PIXELS_PER_TEXEL = 3, GLOBE_SPAN = 2;

/// In body radii, across the view's height.
float SharpestSpan() {
    return 2 * Mathf::PI * float(Screen::Height()) / (float(BodySurface::LargestTextureSize()) * MAX_PIXELS_PER_TEXEL);
}

} // namespace

void InfoActions::ShowInterior(bool on) {
    if (std::exchange(_interiorWanted, on) == on)
        return;
    if (on)
        AnimateSurfaceRotationWithRotateQCoef(FacingCamera(), 0);
    else
        _interior.BeginClosing();
}

void InfoActions::ShowAtlas(bool on) {
    if (std::exchange(_atlasWanted, on) == on)
        return;
    // The atlas opens on the prime meridian: the Moon's near side, and the face that the maps put in the middle.
    if (on)
        AnimateSurfaceRotationWithRotateQCoef(Facing(0, 0), 0);
    else if (PlanetAtlas* atlas = _body.Atlas())
        atlas->UpdatePOIItems();
}

void InfoActions::RotateToPOI(int index) {
    PlanetAtlas* atlas = _body.Atlas();
    if (!atlas || index < 0 || index >= atlas->FeatureDataCount())
        return;
    const Space::Planets::FeatureData& feature = atlas->GetFeatureDataByIndex(index);
    atlas->SetSelectedFeature(feature);
    // A city or a landing site is seen among a few of its kind, rather than alone over a blur.
    const float surroundings =
        std::clamp(atlas->NeighbourhoodSpan(index).value_or(0), SharpestSpan(), std::max(SharpestSpan(), GLOBE_SPAN));
    RotateToPlace(feature.lat, feature.lon, std::max(feature.drawSize, surroundings));
}

Quaternion InfoActions::Facing(float latitude, float longitude) const {
    const CameraManager& rig = _body.Context().Rig();
    const Vector3 toCamera = rig.MainPosition - _body.LastPosition();
    const Quaternion facing = Quaternion::AngleAxis(latitude - 3, {toCamera.z, 0, -toCamera.x}) *
                              Quaternion::AngleAxis(longitude - 90 - rig.Alpha * Mathf::RAD_TO_DEG, Vector3::Up());
    return Quaternion::Inverse(_body.TiltTransform()->LocalRotation()) * facing;
}

void InfoActions::RotateToPlace(float latitude, float longitude, float drawSize) {
    CameraManager& rig = _body.Context().Rig();
    AnimateSurfaceRotationWithRotateQCoef(Facing(latitude, longitude), LEISURELY_SECONDS);

    // No feature is wider than the parallel that it lies on.
    const float parallel = Mathf::PI * std::max(std::abs(std::cos(latitude * Mathf::DEG_TO_RAD)), 0.001f);
    const float height = std::min(drawSize / 2, parallel) * _body.Radius() * rig.InverseTangent();
    if (SolarAnimator* animator = _body.Context().Animator())
        animator->CameraInfoAnimation(rig, Mathf::Clamp(height + _body.Radius(), rig.MinDistance(), rig.MaxDistance()));
}

void InfoActions::RotatePlanetInInfo(Quaternion rotation) {
    _body.SurfaceTransform()->SetRotation(rotation);
}

void InfoActions::CloseInfo() {
    AnimateSurfaceRotationWithRotateQCoef({}, LEISURELY_SECONDS);
    ShowInterior(false);
    ShowAtlas(false);
}

void InfoActions::PostRotatePlanet() {
    if (_interiorWanted)
        _interior.Open(_body.Object().Name(), *_body.SurfaceTransform(), _body.Surface()->MainMaterial());
}

void InfoActions::Update() {
    _interior.Update(*_body.SurfaceTransform());
}

// The same face of the globe, whatever the date and wherever the camera stands.
Quaternion InfoActions::FacingCamera() const {
    const float cameraLongitude = _body.Context().Rig().Alpha * Mathf::RAD_TO_DEG;
    return Quaternion::Inverse(_body.TiltTransform()->LocalRotation()) *
           Quaternion::Euler(10, 400 - cameraLongitude, 10);
}

void InfoActions::AnimateSurfaceRotationWithRotateQCoef(Quaternion target, float minSeconds) {
    SceneObject& surface = *_body.SurfaceTransform();
    SolarAnimator* animator = _body.Context().Animator();
    if (!animator) {
        surface.SetLocalRotation(target);
        return;
    }
    const Quaternion start = surface.LocalRotation();
    const float seconds = std::max(Quaternion::Angle(start, target) / TURN_DEGREES_PER_SECOND, minSeconds);
    AnimationClip clip;
    clip.SetCurve(AnimationCurve::EaseInOut(0, 0, seconds, 1), Bind(surface, [&surface, start, target](float share) {
                      surface.SetLocalRotation(Quaternion::Slerp(start, target, share));
                  }));
    animator->PlayTransition(Clips::ROTATE_PLANET, TURN_LAYER, std::move(clip));
}

} // namespace Orvane::Skyloom
