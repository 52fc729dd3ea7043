/*
 * Builds the scene's transitions as clips made at the moment they are needed, with curves whose
 * samples are written straight into the camera rig, the bodies, their rings or a material.
 * SceneFrame asks by name which clip is playing and turns the driven values into a camera
 * position. A transition carries an event after its last key, which comes back through OnMessage
 * and stops the clip by its name; a change of view mode has another halfway, which is passed on to
 * the scene's modes.
 */
#include "scene/core/solar_animator.h"

#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "scene/bodies/parts/body_rings.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr int TRANSITION_LAYER = 1;
constexpr int CAMERA_LAYER = 3;
constexpr float VIEW_MODE_SECONDS = 4;
constexpr float INFO_SECONDS = 2;
/// In the info view the Sun stands this far to one side of the camera, in radians, so that the globe looks round.
constexpr float INFO_SUN_ANGLE = 0.6283185f;

constexpr auto EASE = AnimationCurve::EaseInOut;

// `value` is captured by reference, so it has to be a part of `owner`, to which the callback is
// bound.
void Drive(AnimationClip& clip, const Tracked& owner, float& value, AnimationCurve curve) {
    clip.SetCurve(std::move(curve), Bind(owner, [&value](float sample) { value = sample; }));
}

void Drive(AnimationClip& clip, Planet& body, void (Planet::*set)(float), AnimationCurve curve) {
    clip.SetCurve(std::move(curve), Bind(body, [&body, set](float sample) { (body.*set)(sample); }));
}

/// From which the whole system of the selected body is in view while it changes its shape.
float MiddleDistance(SolarSystem& scene) {
    const CameraManager& rig = scene.SolarCameraManager();
    const Planet& selected = *scene.SelectedPlanet();
    // The system is that of the selected body if it circles the Sun, otherwise that of its parent.
    // A body without a parent must not get here, and the caller checks for it.
    const Planet& centre = selected.ParentPlanet() == scene.Bodies().sun ? selected : *selected.ParentPlanet();
    float distance = rig.GetDistanceToObjectByScreenSize(0.1f, selected.MainPlanet().Radius());
    // The widest orbit decides: with an InverseTangent of 2, an orbit of 3 and a multiplier of 2
    // ask for 2 * 3 * 2 / 0.2 = 60.
    for (const Planet* moon : centre.Children())
        distance = std::max(distance, rig.InverseTangent() * moon->OrbitSize() * moon->LocalMultiplier() / 0.2f);
    return distance;
}

} // namespace

void SolarAnimator::OnCreate() {
    _animation = Object().GetComponent<Engine::Animation>();
}

void SolarAnimator::TurnOrreryOn(SolarSystem& scene) {
    PlayViewModeChange(scene, true);
}

void SolarAnimator::TurnOrreryOff(SolarSystem& scene) {
    PlayViewModeChange(scene, false);
}

// The bodies change while the camera is at a safe distance: in the second half on the way in, the first on the way out.
void SolarAnimator::PlayViewModeChange(SolarSystem& scene, bool orrery) {
    CameraManager& rig = scene.SolarCameraManager();
    const Planet& selected = *scene.SelectedPlanet();
    const Planet& main = selected.MainPlanet();
    const float middle = VIEW_MODE_SECONDS / 2;
    AnimationClip clip;

    // The size that the body will have at the end, so that the camera stops at the right distance
    // for it.
    const float radius = selected.RealRadius() * (orrery ? selected.MultRadius() : 1);
    // Eased as a logarithm, so that near and far get equal shares of the time: halfway from 100 to
    // 1,000,000 lies 10,000.
    AnimationCurve distance = EASE(0, std::log(rig.Distance), VIEW_MODE_SECONDS,
                                   std::log(rig.GetDistanceToObjectByScreenSize(Planet::TARGET_SCREEN_SIZE, radius)));
    // Goes between the two keys, at 2 seconds. The Sun has no parent, and the camera then takes
    // the direct way.
    if (selected.ParentPlanet())
        distance.keys.insert(distance.keys.begin() + 1, {middle, std::log(MiddleDistance(scene))});
    // SceneFrame takes the distance from this value as soon as the clip plays, so it has to be
    // right before the first sample. It is read here because the next line moves the curve away.
    rig.DistanceLn = distance.keys[0].value;
    Drive(clip, rig, rig.DistanceLn, std::move(distance));

    // The bodies change from 2 to 4 seconds on the way in and from 0 to 2 on the way out.
    const float start = orrery ? middle : 0;
    for (Planet* body : scene.Bodies().AllPlanets()) {
        // In the orrery the main planets take the multiplier of the selected one, and moons fold
        // to 0. The moons of the selected planet are left out below and keep theirs.
        const float folded = body->IsMainPlanet() ? main.BaseGlobalMultiplier() : 0;
        if (body->IsMainPlanet() || body->ParentPlanet() != &main)
            Drive(clip, *body, &Planet::SetGlobalMultiplier,
                  EASE(start, body->GlobalMultiplier(), start + middle, orrery ? folded : 1));
        AnimatePlanet(clip, *body, orrery, start, start + middle);
    }
    AnimateAlpha(clip, orrery ? "EngineInfo" : "StereoInfo", EASE(0, 1, VIEW_MODE_SECONDS, 0));
    clip.AddEvent({middle, "ViewModeMiddle", orrery ? "orrery_on_middle" : "orrery_off_middle"});
    PlayTransition(orrery ? Clips::ORRERY_ON : Clips::ORRERY_OFF, TRANSITION_LAYER, std::move(clip));
}

void SolarAnimator::InfoAnimation(SolarSystem& scene, bool appear) {
    CameraManager& rig = scene.SolarCameraManager();
    const Planet& selected = *scene.SelectedPlanet();
    const Vector3 toSun = scene.Bodies().sun->LastPosition() - selected.LastPosition();
    // The camera's angle is set off from the Sun's bearing: with the Sun straight along z the
    // bearing is 0 and the angle -0.628. On the way back the angle from before the info view
    // returns.
    const float alpha = appear ? -INFO_SUN_ANGLE - std::atan2(toSun.x, toSun.z) : rig.PreviousAlpha;
    const Vector3 up = appear ? Vector3::Up() : rig.PreviousUp;
    const SolarSystem::InfoFrame frame =
        appear ? scene.InfoFraming() : SolarSystem::InfoFrame{.distance = rig.PreviousDistance};
    // Comes before the curves, which start from the values that this leaves in the rig.
    rig.PrepareForInfoAnimation(frame.distance);

    AnimationClip clip;
    const auto driveTo = [&](float& value, float end) { Drive(clip, rig, value, EASE(0, value, INFO_SECONDS, end)); };
    driveTo(rig.AnimatedDistance, 1);
    // The remainder picks the shorter way round: from 3 to -3 the difference of -6 becomes 0.283,
    // and the curve ends at 3.283 instead of turning back almost a full circle.
    driveTo(rig.Alpha, rig.Alpha + std::remainder(alpha - rig.Alpha, 2 * Mathf::PI));
    driveTo(rig.Theta, appear ? 0.05f : rig.PreviousTheta);
    driveTo(rig.MainUp.x, up.x);
    driveTo(rig.MainUp.y, up.y);
    driveTo(rig.MainUp.z, up.z);
    driveTo(rig.InfoRotation, frame.yaw);
    driveTo(rig.InfoPitch, frame.pitch);
    PlayTransition(appear ? Clips::INFO_APPEAR : Clips::INFO_DISAPPEAR, TRANSITION_LAYER, std::move(clip));
}

// Changes the distance alone, for a camera that is already in the info view; angles and up vector
// stay as they are.
void SolarAnimator::CameraInfoAnimation(CameraManager& rig, float toDistance) {
    rig.PrepareForInfoAnimation(toDistance);
    AnimationClip clip;
    Drive(clip, rig, rig.AnimatedDistance, EASE(0, 0, INFO_SECONDS, 1));
    PlayTransition(Clips::INFO_CAMERA, CAMERA_LAYER, std::move(clip));
}

void SolarAnimator::DemoTextShow() {
    AnimationClip clip;
    // Rises to 0.8 in the first second, holds until 9, is gone at 10 and stays so until 60.
    AnimateAlpha(clip, "DemoText", {{{0, 0}, {1, 0.8f}, {9, 0.8f}, {10, 0}, {60, 0}}});
    PlayAnimation(Clips::DEMO_TEXT, CAMERA_LAYER, std::move(clip), WrapMode::ClampForever);
}

void SolarAnimator::PlayAnimation(std::string_view name, int layer, AnimationClip clip, WrapMode wrapMode) {
    AnimationState& state = _animation->AddClip(std::string(name), std::move(clip));
    state.layer = layer;
    state.wrapMode = wrapMode;
    _animation->Play(name);
}

void SolarAnimator::PlayAnimationLoop(std::string_view name, int layer, AnimationClip clip) {
    PlayAnimation(name, layer, std::move(clip), WrapMode::Loop);
}

void SolarAnimator::PlayTransition(std::string_view name, int layer, AnimationClip clip) {
    // Lies past the last key, at 2.1 seconds for a clip of 2. ClampForever keeps the clip running
    // on its final values, so that the event is reached.
    clip.AddEvent({clip.Length() + 0.1f, "StopAnimation", std::string(name)});
    PlayAnimation(name, layer, std::move(clip), WrapMode::ClampForever);
}

void SolarAnimator::AnimatePlanet(AnimationClip& clip, Planet& body, bool on, float timeStart, float timeEnd) {
    // The two values are given by mode, not by time: `on` runs from proportional to orrery, and
    // its opposite swaps the ends.
    const auto drive = [&](void (Planet::*set)(float), float proportional, float orrery) {
        Drive(clip, body, set, EASE(timeStart, on ? proportional : orrery, timeEnd, on ? orrery : proportional));
    };
    // A real radius of 2 with a multiplier of 5 grows to 10. On the way out the curve starts from
    // the radius that the body has now.
    drive(&Planet::SetRadius, body.RealRadius(), on ? body.RealRadius() * body.MultRadius() : body.Radius());
    drive(&Planet::SetLocalMultiplier, body.BaseMultOrbit(), body.MultOrbit());
    if (BodyRings* rings = body.Rings())
        clip.SetCurve(
            EASE(timeStart, on ? 1 : body.MultRadius(), timeEnd, on ? body.MultRadius() : 1),
            Bind(*rings, [rings](float enlargement) { rings->SetRadius(rings->RealRadius() * enlargement); }));
}

void SolarAnimator::AnimateScale(AnimationClip& clip, SceneObject& object, AnimationCurve curve) {
    clip.SetCurve(std::move(curve),
                  Bind(object, [&object](float scale) { object.SetLocalScale(Vector3::One() * scale); }));
}

void SolarAnimator::AnimatePosition(AnimationClip& clip, SceneObject& object, AnimationCurve x, AnimationCurve y,
                                    AnimationCurve z) {
    // Each curve writes one coordinate and reads the other two back, so the three do not undo one
    // another.
    const auto drive = [&](float Vector3::*axis, AnimationCurve curve) {
        clip.SetCurve(std::move(curve), Bind(object, [&object, axis](float sample) {
                          Vector3 position = object.LocalPosition();
                          position.*axis = sample;
                          object.SetLocalPosition(position);
                      }));
    };
    drive(&Vector3::x, std::move(x));
    drive(&Vector3::y, std::move(y));
    drive(&Vector3::z, std::move(z));
}

void SolarAnimator::AnimateAlpha(AnimationClip& clip, std::string_view child, AnimationCurve curve) const {
    // Holds a handle, not a pointer, and does nothing when the renderer or its material is absent.
    clip.SetCurve(std::move(curve), [renderer = Handle(Object().FindComponent<Renderer>(child))](float alpha) {
        if (const MaterialPtr material = renderer ? renderer->OwnMaterial() : nullptr)
            material->SetColor(material->GetColor().WithAlpha(alpha));
    });
}

// Answers false for a message that is not its own.
bool SolarAnimator::OnMessage(std::string_view name, std::string_view argument) {
    if (name == "StopAnimation")
        StopAnimation(argument);
    else if (name == "ViewModeMiddle")
        ViewModeMiddle(argument);
    else
        return false;
    return true;
}

void SolarAnimator::StopAnimation(std::string_view clip) {
    if (AnimationState* state = _animation->State(clip)) {
        // Stopping alone could leave the values short of their end, so the last sample is written
        // out first.
        state->SetNormalizedTime(1);
        _animation->Sample();
        _animation->Stop(clip);
    }
    if (Planet* body = LiveScene() ? LiveScene()->SelectedPlanet() : nullptr; body && clip == Clips::ROTATE_PLANET)
        body->Info().PostRotatePlanet();
}

void SolarAnimator::ViewModeMiddle(std::string_view argument) const {
    if (SolarSystem* scene = LiveScene())
        scene->Modes().PassMiddle(argument == "orrery_on_middle");
}

void SolarAnimator::SetScene(SolarSystem& scene) {
    _scene = &scene;
}

// Null when the scene is gone, was not set or is no longer live; the callers then leave out what
// concerns it.
SolarSystem* SolarAnimator::LiveScene() const {
    SolarSystem* scene = _scene.Get();
    return scene && scene->IsLive() ? scene : nullptr;
}

} // namespace Orvane::Skyloom
