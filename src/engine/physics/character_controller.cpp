#include "engine/physics/character_controller.h"

#include "engine/base/mathf.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int SLIDES = 4;
constexpr float TINY = 1e-5f;

} // namespace

void CharacterController::Move(Vector3 motion) {
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return;
    const Vector3 start = Object().Position();
    Vector3 feet = start;
    const auto sweep = [&](Vector3 along, bool stillOnly = false) {
        return Physics::CapsuleCast(feet, radius, height, along, stillOnly);
    };
    const auto travel = [&](Vector3 along) {
        const float length = along.Magnitude();
        if (length < TINY)
            return Vector3{};
        const auto hit = sweep(along);
        return hit ? along * (std::max(0.0f, hit->distance - skinWidth) / length) : along;
    };

    // What has moved into the capsule since the last move, such as a rover driving into it, shoves it along its own
    // way, however low it is: a walker does not climb onto what drives at it. What stands still is left to the
    // sweeps below.
    for (int round = 0; round < SLIDES; ++round) {
        float deepest = 0;
        Vector3 away;
        for (const PhysicsHit& hit : Physics::CylinderOverlaps(feet + Vector3::Up() * skinWidth, radius, height)) {
            const MeshCollider* collider = hit.collider.Get();
            const Vector3 moved = collider ? collider->Moved() : Vector3{};
            const Vector3 along{moved.x, 0, moved.z};
            if (const float push = std::max(hit.distance, along.Magnitude());
                along.Magnitude() > TINY && push > deepest) {
                deepest = push;
                away = along.Normalized();
            }
        }
        if (!(deepest > 0))
            break;
        feet += away * (std::min(deepest, 2 * radius) + skinWidth);
    }

    // Up by a step, so that what is lower than a step does not stop the walk.
    const Vector3 raise = travel(Vector3::Up() * (stepOffset + std::max(0.0f, motion.y)));
    feet += raise;

    Vector3 remaining{motion.x, 0, motion.z};
    for (int slide = 0; slide < SLIDES && remaining.Magnitude() > TINY; ++slide) {
        const auto hit = sweep(remaining);
        if (!hit) {
            feet += remaining;
            break;
        }
        const float length = remaining.Magnitude();
        const float moved = std::max(0.0f, hit->distance - skinWidth);
        feet += remaining * (moved / length);
        remaining *= 1 - moved / length;
        Vector3 wall{hit->normal.x, 0, hit->normal.z};
        if (wall.Magnitude() < TINY)
            break;
        wall = wall.Normalized();
        remaining -= wall * Vector3::Dot(remaining, wall);
    }

    // Back down onto what stands still: by the step and, on ground, by a step more to follow a slope down; otherwise
    // by the fall. What a move asked to rise is not taken back, and a move up leaves the ground.
    const float fall = std::max(0.0f, -motion.y);
    const float rise = std::min(raise.y, std::max(0.0f, motion.y));
    const float reach = raise.y - rise + fall + (_grounded && motion.y <= 0 ? stepOffset : 0) + skinWidth;
    const auto ground = sweep(-Vector3::Up() * reach, true);
    if (ground && ground->distance <= reach) {
        feet.y -= std::max(0.0f, ground->distance - skinWidth);
        _grounded = ground->normal.y >= std::cos(slopeLimit * Mathf::DEG_TO_RAD);
    } else {
        feet.y -= raise.y - rise + fall;
        _grounded = false;
    }

    // Whatever the sweeps missed (a start inside the ground, a seam between triangles), the feet end on the
    // ground under them, never below it.
    if (const auto under = Physics::RayCast(feet + Vector3::Up() * height, -Vector3::Up(), height + stepOffset, true);
        under && under->point.y > feet.y) {
        feet.y = under->point.y;
        _grounded = _grounded || under->normal.y >= std::cos(slopeLimit * Mathf::DEG_TO_RAD);
    }

    Object().SetPosition(feet);
    const float delta = Time::DeltaTime();
    _velocity = delta > 0 ? (feet - start) / delta : Vector3{};
}

bool CharacterController::SimpleMove(Vector3 velocity) {
    const float delta = Time::DeltaTime();
    if (!(delta > 0))
        return _grounded;
    _fallSpeed = _grounded ? 0 : _fallSpeed + gravity * delta;
    Move(Vector3{velocity.x, 0, velocity.z} * delta + -Vector3::Up() * (_fallSpeed * delta));
    return _grounded;
}

} // namespace Engine
