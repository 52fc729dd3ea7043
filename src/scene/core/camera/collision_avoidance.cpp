#include "scene/core/camera/collision_avoidance.h"

#include "core/device/features_availability.h"
#include "scene/bodies/building/body_tree.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_animator.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/core/camera/camera_motion.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr float MIN_OBSTACLE_SCREEN_SIZE = 0.01f;
constexpr float SLIDE_STEP_DEGREES = 0.1f;
constexpr int MAX_SLIDE_STEPS = 900;

/// The space around a body that the camera must stay out of.
struct SafetySphere {
    Vector3 centre;
    float radius;

    bool Contains(Vector3 point) const { return Vector3::Distance(point, centre) < radius; }
};

std::optional<SafetySphere> FindObstacle(const CameraPeers& scene) {
    const CameraManager& rig = scene.Rig();
    const Planet& selected = *scene.SelectedPlanet();
    const float margin = scene.CurrentState() == SceneState::OrreryMode ? rig.ZNear() : 0;
    for (const Planet* body : scene.bodies.AllPlanets()) {
        if (body == &selected || body->PlanetScreenSize() < MIN_OBSTACLE_SCREEN_SIZE || !body->SurfaceTransform())
            continue;
        const float radii = selected.IsArtificialSatellite() && body == scene.bodies.earth ? 1.03f : 1.2f;
        const SafetySphere sphere{body->SurfaceTransform()->Position(), radii * body->Radius() + margin};
        if (sphere.Contains(rig.MainPosition))
            return sphere;
    }
    return std::nullopt;
}

/// Moves the camera round `target`, away from the obstacle, until it is clear or a quarter turn is used up.
/// Answers the turn; none when the three are in line, so that no way round is better than another.
std::optional<Quaternion> Slide(CameraManager& rig, Vector3 target, const SafetySphere& obstacle) {
    const Vector3 offset = rig.MainPosition - target;
    const Vector3 axis = Vector3::Cross((obstacle.centre - target).Normalized(), offset.Normalized());
    if (axis == Vector3::Zero())
        return std::nullopt;
    Quaternion turn;
    for (int step = 1; step <= MAX_SLIDE_STEPS && obstacle.Contains(rig.MainPosition); ++step) {
        turn = Quaternion::AngleAxis(float(step) * SLIDE_STEP_DEGREES, axis);
        rig.MainPosition = target + turn * offset;
    }
    return turn;
}

/// Moves the camera along its line of sight onto the sphere, on the side where it last was.
void Push(CameraManager& rig, Vector3 target, const SafetySphere& obstacle) {
    const Vector3 direction = (rig.MainPosition - target).Normalized();
    const Vector3 closest = target + Vector3::Project(obstacle.centre - target, direction);
    const float miss = Vector3::Distance(closest, obstacle.centre);
    const Vector3 halfChord =
        direction * std::sqrt(std::max(0.0f, (obstacle.radius - miss) * (obstacle.radius + miss)));
    const bool beyond = Vector3::Dot(rig.UpdatedPosition - closest, direction) > 0;
    rig.MainPosition = beyond ? closest + halfChord : closest - halfChord;
    rig.SetAlphaTheta(rig.MainPosition - target);
}

} // namespace

bool AvoidCameraCollisions(const CameraPeers& scene) {
    CameraManager& rig = scene.Rig();
    const bool applies = scene.SelectedPlanet() && FeaturesAvailability::SupportVertexProgram();
    const auto obstacle = applies ? FindObstacle(scene) : std::nullopt;
    if (!obstacle) {
        rig.UpdatedPosition = rig.MainPosition;
        return false;
    }

    const Vector3 target = scene.SelectedCentre();
    if (scene.flight.Pending()) {
        const auto turn = Slide(rig, target, *obstacle);
        if (!turn)
            return false;
        rig.MainRotation = *turn * rig.MainRotation;
        rig.SetAlphaTheta(rig.MainPosition - target);
        const bool clear = !obstacle->Contains(rig.MainPosition);
        if (!clear)
            rig.UpdatedPosition = rig.MainPosition;
        return clear;
    }

    // A zoom leaves the angles alone, so the camera returns to its line once it has passed.
    bool clear = true;
    if (scene.motion.ActionIsZoom()) {
        if (!Slide(rig, target, *obstacle))
            return false;
        clear = !obstacle->Contains(rig.MainPosition);
    } else {
        Push(rig, target, *obstacle);
    }
    rig.MainRotation = Quaternion::LookRotation(target - rig.MainPosition, rig.MainUp);
    rig.UpdatedPosition = rig.MainPosition;
    return clear;
}

} // namespace Orvane::Skyloom
