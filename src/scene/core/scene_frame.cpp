/*
 * Carries the scene through one frame. The bodies move to the clock's date, the orbit's angles and
 * distance are settled, and the camera's position, rotation and near plane are derived from them.
 * The steps hand their results on through the camera rig, which the scene owns, so each reads what
 * the one before has written. What sets the distance depends on whether a flight, a transition
 * clip or neither is under way. The date of the last frame is kept to measure how much time has
 * passed.
 */
#include "scene/core/scene_frame.h"

#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "scene/bodies/parts/hud_object.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/collision_avoidance.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr float MAX_NEAR_PLANE = 10;
constexpr float MIN_NEAR_PLANE = 1e-6f;
/// For a camera that is inside a body.
constexpr float BURIED_NEAR_PLANE = 0.001f;
/// From further away the planets' motion cannot be seen, and following it would only spin the stars.
constexpr float MAX_ORBIT_FOLLOW_DISTANCE = 1e10f;

} // namespace

void SceneFrame::Run() {
    if (!_scene.SelectedPlanet())
        return;
    _scene.Motion().AdvanceChannels();
    const bool flying = _scene.Framing().Step();

    const double jd = TimeMachineManager::JD();
    // Without a previous date the difference is 0, so a new view does not follow the jump from the
    // old one.
    const double days = jd - _previousJD.value_or(jd);
    const Quaternion spin = PlaceBodies(jd);
    ChooseOrbitParameters(flying, days);
    PlaceCamera(flying, _previousJD ? spin : Quaternion{});
    _previousJD = jd;

    Planet& sun = *_scene.Bodies().sun;
    // Half a day passed in 0.02 seconds gives 25; a frame of no length gives 0 rather than a
    // division by zero.
    const double jdPerSecond = Time::DeltaTime() > 0 ? std::abs(days / Time::DeltaTime()) : 0;
    // Comes after PlaceCamera, to be given this frame's camera position; Move in PlaceBodies had
    // to run on the earlier one.
    sun.MoveTarget(jd, jdPerSecond, sun.LastPosition(), _scene.SolarCameraManager().MainPosition);
    ThinCaptions();
    _scene.Modes().EndFinishedTransition();
    _scene.Sky().Update(_scene.Bodies(), *_scene.SelectedPlanet(), jd);
}

void SceneFrame::ThinCaptions() const {
    HudObject::ThinCaptions(_scene.Bodies().AllPlanets(), _scene.BodyContext().CoveredScreen());
}

Quaternion SceneFrame::PlaceBodies(double jd) {
    const CameraManager& rig = _scene.SolarCameraManager();
    Planet& selected = *_scene.SelectedPlanet();
    Planet& sun = *_scene.Bodies().sun;
    const auto attitude = [&] {
        return selected.SurfaceTransform() ? selected.SurfaceTransform()->Rotation() : Quaternion{};
    };
    const Quaternion before = attitude();

    const double dragRate = TimeMachineManager::JDPerSec() != 0 ? TimeMachineManager::TouchJDPerSec() : 0;
    // The Sun goes to minus the planet's own position, which brings the planet to zero: for a
    // planet at (5, 0, 0) the Sun stands at (-5, 0, 0).
    sun.Move(jd, dragRate, 1, -selected.MainPlanet().GetRealPositionByJD(jd), rig.MainPosition);
    selected.RotateArt(jd);

    if (!_sunLight)
        _sunLight = Scene::Find("/SunLight");
    _sunLight->SetPosition(sun.LastPosition());
    // The turn that leads from the old attitude to the new: from 30 to 32 degrees about one axis
    // it is 2. A body without a surface gives no turn.
    return attitude() * Quaternion::Inverse(before);
}

void SceneFrame::ChooseOrbitParameters(bool flying, double days) const {
    CameraManager& rig = _scene.SolarCameraManager();
    const SolarAnimator& animator = _scene.CurrentSolarAnimator();
    const Planet& selected = *_scene.SelectedPlanet();
    if (flying) {
        _scene.Framing().ApplyFlight();
    } else if (animator.IsPlaying(Clips::ORRERY_ON) || animator.IsPlaying(Clips::ORRERY_OFF)) {
        // The clip drives the logarithm, so the distance is derived from it; in the last branch it
        // is the other way round.
        rig.Distance = std::exp(rig.DistanceLn);
    } else if (animator.IsPlaying(Clips::INFO_APPEAR) || animator.IsPlaying(Clips::INFO_DISAPPEAR) ||
               animator.IsPlaying(Clips::INFO_CAMERA)) {
        rig.UpdateInfoAnimation();
    } else {
        if (days != 0 && rig.Distance < MAX_ORBIT_FOLLOW_DISTANCE && _scene.IsPlanetMode() && !selected.IsStar())
            _scene.Motion().FollowOrbit(days, selected.MainPlanet().Trajectory().OrbitPeriod());
        rig.DistanceLn = std::log(rig.Distance);
    }
    rig.NormalizeAlphaTheta();
    _scene.Motion().ApplySprings();
}

void SceneFrame::PlaceCamera(bool flying, Quaternion spin) const {
    CameraManager& rig = _scene.SolarCameraManager();
    CameraMotion& motion = _scene.Motion();
    const Vector3 centre = _scene.SelectedCentre();
    rig.MainPosition = centre + rig.PositionFromAlphaTheta();

    if (_scene.IsPlanetMode()) {
        const bool atSatellite = _scene.SelectedPlanet()->IsArtificialSatellite();
        if (atSatellite && !flying)
            motion.FollowSpin(spin);
        if (AvoidCameraCollisions(_scene.CameraContext()))
            _scene.Flight().RestartAnimation(rig);
        if (!atSatellite && !flying && !ClipBlocksFling())
            motion.ApplyFling();
    } else {
        rig.UpdatedPosition = rig.MainPosition;
    }

    if (!flying)
        rig.MainRotation = Quaternion::LookRotation(centre - rig.MainPosition, rig.MainUp);
    rig.MainRotation = rig.MainRotation * motion.QAddRotation *
                       Quaternion::AngleAxis(rig.InfoRotation * rig.InfoRotationCoefficient, rig.MainUp) *
                       Quaternion::AngleAxis(rig.InfoPitch * rig.InfoRotationCoefficient, Vector3::Right());
    FitNearPlane();
    rig.UpdateCameras();
}

// Half the clearance above the selected body or its planet, whichever is nearer.
void SceneFrame::FitNearPlane() const {
    CameraManager& rig = _scene.SolarCameraManager();
    const Planet& selected = *_scene.SelectedPlanet();
    // The planet's centre lies at zero, so the camera's distance from it is simply the length of
    // its position.
    const float clearance =
        std::min(rig.Distance - selected.Radius(), rig.MainPosition.Magnitude() - selected.MainPlanet().Radius());
    // Clearances of 4 and 50 give 2 and 10, the second cut at the maximum.
    rig.SetZNear(clearance < 0 ? BURIED_NEAR_PLANE : Mathf::Clamp(clearance / 2, MIN_NEAR_PLANE, MAX_NEAR_PLANE));
}

bool SceneFrame::ClipBlocksFling() const {
    const SolarAnimator& animator = _scene.CurrentSolarAnimator();
    // The demo text only fades a label and leaves the camera alone, so it does not hold up a
    // fling.
    return animator.Animation().IsPlaying() && !animator.IsPlaying(Clips::DEMO_TEXT);
}

} // namespace Orvane::Skyloom
