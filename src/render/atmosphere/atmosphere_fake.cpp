/*
 * Fits the disc, in each LateUpdate while the renderer is in view, to the circle where sight lines
 * touch the body's sphere.
 */
#include "render/atmosphere/atmosphere_fake.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {

void AtmosphereFake::OnCreate() {
    if (auto* renderer = Object().GetComponent<Renderer>())
        _visibility = renderer->VisibilityChanged.Connect([this](bool visible) { _isVisible = visible; });
}

void AtmosphereFake::LateUpdate() {
    if (_isVisible)
        Place();
}

void AtmosphereFake::Place() {
    if (!TargetObject || !MainCamera)
        return;
    const Vector3 target = TargetObject->Position();
    const Vector3 towards = target - MainCamera->Position();
    const float distance = towards.Magnitude(), radius = TargetObject->LocalScale().x;
    // From inside the sphere there is no rim to fit.
    if (!(distance > radius))
        return;
    // The rim's plane lies a from the centre, and its radius is h: radius 3 seen from 5 gives a =
    // 1.8, h = 2.4.
    const float a = radius * radius / distance;
    const float h = std::sqrt(std::max(radius * radius - a * a, 0.0f));
    const float shift = SHIFT * radius;
    Object().SetPosition(target - towards / distance * (a + shift));
    // Shrunk as it moves nearer, to cover the same rim: 2.6 * 2.4 / 3.2 = 1.95 in that example.
    Object().SetLocalScale(Vector3::One() * ((distance - a - shift) * h / (distance - a)));
    Object().SetRotation(Quaternion::LookRotation(towards) * Quaternion::AngleAxis(90, Vector3::Right()));
}

} // namespace Orvane
