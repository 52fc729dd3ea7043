#include "movies/spacecraft/landed_camera_control.h"

#include "engine/host/screen.h"
#include "engine/scene/time.h"
#include "movies/spacecraft/control_camera.h"
#include "movies/spacecraft/craft_framing.h"
#include "movies/spacecraft/scene_interface.h"

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {
namespace {

constexpr float HIGHEST_PITCH = 89;

/// An Euler angle in -180..180.
float Signed(float degrees) {
    return Mathf::Repeat(degrees + 180, 360) - 180;
}

} // namespace

void LandedCameraControl::Start() {
    SceneObject* camera = cameraTransform.Get();
    const SceneObject* target = targetTransform.Get();
    if (!camera || !target)
        return;
    const Vector3 angles = camera->Rotation().EulerAngles();
    x = xSmooth = _startX = Signed(angles.y);
    y = ySmooth = _startY = Signed(angles.x);
    zSmooth = _startDistance = distance;
    // Around the target, which the first frame would otherwise sweep the camera to.
    camera->SetPosition(camera->Rotation() * Vector3{0, 0, -distance} + target->Position());
    screenCoef = float(std::max(1, std::min(Screen::Width(), Screen::Height())));
}

void LandedCameraControl::OnMove(Vector2 /*pos*/, Vector2 delta) {
    x += xSpeed * delta.x / screenCoef;
    // Below the horizon only until the camera stands on the ground; never over the top.
    y = std::clamp(y - ySpeed * delta.y / screenCoef, -HIGHEST_PITCH, HIGHEST_PITCH);
}

void LandedCameraControl::OnMove2(const Interface::FingerPair& pos, const Interface::FingerPair& delta) {
    const Vector2 d = pos[0] - pos[1];
    const Vector2 e = d - delta[0] + delta[1];
    distance -= (d.Magnitude() - e.Magnitude()) * zSpeed / screenCoef;
}

void LandedCameraControl::OnWheel(float delta) {
    distance -= zSpeed * delta * ControlCamera::WHEEL_NOTCH / screenCoef;
}

void LandedCameraControl::OnBegin(Vector2 pos) {
    if (SceneInterface* ui = overlay.Get())
        ui->OnBegin(pos);
}

void LandedCameraControl::OnClick(Vector2 pos) {
    if (SceneInterface* ui = overlay.Get())
        ui->OnClick(pos);
}

void LandedCameraControl::OnEnd() {
    if (SceneInterface* ui = overlay.Get())
        ui->OnEnd();
}

void LandedCameraControl::MoveToStartPosition() {
    // The shorter way round.
    x = xSmooth + Signed(_startX - xSmooth);
    y = _startY;
    distance = _startDistance;
}

float LandedCameraControl::NearestNow() const {
    const SceneObject* target = targetTransform.Get();
    if (extent.empty() || !target)
        return minDistance;
    // Seen from where the camera is eased to, round the craft as it now stands and faces.
    const Quaternion facing = target->Rotation();
    std::vector<Vector3> outline;
    outline.reserve(extent.size());
    for (const Vector3 point : extent)
        outline.push_back(facing * point);
    Vector3 toCamera = Quaternion::Euler(ySmooth, xSmooth, 0) * Vector3{0, 0, -1};
    // Where the ground holds the walker's eye up above the way it is eased to, the craft is seen from that higher.
    if (const SceneObject* camera = cameraTransform.Get()) {
        const Vector3 seen = (camera->Position() - target->Position()).Normalized();
        if (seen.y > toCamera.y) {
            const Vector3 level = Vector3{toCamera.x, 0, toCamera.z}.Normalized();
            const float across = std::sqrt(std::max(0.0f, 1 - seen.y * seen.y));
            toCamera = level * across + Vector3::Up() * seen.y;
        }
    }
    const FrameWindow window =
        SceneFrameWindow(float(Screen::Width()), float(Screen::Height()), fieldOfView, PixelScale());
    // The outline is the craft's farthest points in many directions, not every one of them: a little room round it.
    constexpr float ROOM = 1.06f;
    return std::max(minDistance, ROOM * DistanceToHoldWhole(outline, toCamera, Vector3::Up(), window));
}

void LandedCameraControl::LateUpdate() {
    Layout(nullptr);
    SceneObject* camera = cameraTransform.Get();
    const SceneObject* target = targetTransform.Get();
    if (!camera || !target)
        return;
    if (controller && controller->IsGrounded() && y < 0) {
        y = 0;
        yVelocity = 0;
    }
    const float dt = Time::DeltaTime();
    xSmooth = Mathf::SmoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
    ySmooth = Mathf::SmoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
    // Drawn in to the nearest stop, the camera keeps to it as it turns round the craft, nearer where the craft's
    // outline allows, rather than staying as far out as the widest view on the way pushed it.
    const float nearest = std::min(NearestNow(), maxDistance);
    if (distance <= _nearest + 1e-4f)
        distance = nearest;
    distance = std::clamp(distance, nearest, maxDistance);
    _nearest = nearest;
    zVelocity = std::min(5.0f, zVelocity);
    if (zSmooth != distance)
        zSmooth = Mathf::SmoothDamp(zSmooth, distance, zVelocity, smoothTime, dt);
    const Vector3 wanted = Quaternion::Euler(ySmooth, xSmooth, 0) * Vector3{0, 0, -zSmooth} + target->Position();
    const Vector3 from = camera->Position();
    camera->SetPosition(controller ? controller->Move(from, wanted - from) : wanted);
    camera->LookAt(target->Position());
}

} // namespace Orvane::Skyloom::Spacecraft
