/*
 * Converts between directions and screen positions through one pair of functions,
 * WorldToSquarePoint and SquareToWorldPoint. The centred, screen and viewport forms build on that
 * pair in turn, each adding a scale or an offset.
 */
#include "mathlib/animation/screen_projections.h"

#include "engine/host/screen.h"

#include <algorithm>

namespace Orvane::MathLib::MathEx {
namespace {

// With x and y at zero, scaling leaves it unchanged; only an offset would spoil it.
constexpr Vector3D BEHIND = Vector3D::Back();

Vector3D HalfScreen() {
    return Vector3D(Engine::Screen::Size()) * 0.5;
}

} // namespace

Vector3D WorldToSquarePoint(Vector3D world, QuaternionD camera, double cameraTan) {
    const Vector3D local = QuaternionD::Conjugate(camera) * world;
    // Keeps the division below from meeting zero, and points behind the camera from appearing
    // mirrored in front.
    if (local.z <= 0)
        return BEHIND;
    // With a tangent of 0.5, a point at (1, 0.5, 2) gets scale 1 and lands at (1, 0.5), halfway to
    // the top edge.
    const double scale = 1 / cameraTan / local.z;
    return {local.x * scale, local.y * scale, 1};
}

Vector3D SquareToWorldPoint(Vector3D square, QuaternionD camera, double cameraTan) {
    // The z of the input is ignored, so the marker for "behind" comes back as the forward
    // direction.
    return camera * Vector3D(square.x * cameraTan, square.y * cameraTan, 1);
}

Vector3D WorldToViewportPoint(Vector3D world, QuaternionD camera, double cameraTan) {
    const Vector3D screen = WorldToScreenPoint(world, camera, cameraTan);
    const Engine::Vector2 size = Engine::Screen::Size();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vector3D ViewportToWorldPoint(Vector3D viewport, QuaternionD camera, double cameraTan) {
    return ScreenToWorldPoint(Vector3D::Scale(viewport, Engine::Screen::Size()), camera, cameraTan);
}

Vector3D WorldToScreenPoint(Vector3D world, QuaternionD camera, double cameraTan) {
    const Vector3D centered = WorldToScreenCenteredPoint(world, camera, cameraTan);
    return centered.z <= 0 ? BEHIND : centered + HalfScreen();
}

Vector3D ScreenToWorldPoint(Vector3D screen, QuaternionD camera, double cameraTan) {
    return ScreenCenteredToWorldPoint(screen - HalfScreen(), camera, cameraTan);
}

Vector3D WorldToScreenCenteredPoint(Vector3D world, QuaternionD camera, double cameraTan) {
    const Vector3D square = WorldToSquarePoint(world, camera, cameraTan);
    // Both axes use half the height: at 1920 by 1080, (1, 0.5) becomes (540, 270).
    const double scale = HalfScreen().y;
    return {square.x * scale, square.y * scale, square.z};
}

Vector3D ScreenCenteredToWorldPoint(Vector3D centered, QuaternionD camera, double cameraTan) {
    return SquareToWorldPoint(centered / HalfScreen().y, camera, cameraTan);
}

double DistanceFromScreenBorders(Vector3D screenCenteredPos) {
    if (screenCenteredPos.z <= 0)
        return std::numeric_limits<float>::max();
    const Vector3D half = HalfScreen();
    // At 1920 by 1080, (1230, 0) is 270 pixels past the side, which gives 270 / 540 = 0.5.
    return std::max(std::abs(screenCenteredPos.x) - half.x, std::abs(screenCenteredPos.y) - half.y) / half.y;
}

bool CheckIsOnScreen(Engine::Vector3 screenCenteredPos) {
    const Vector3D half = HalfScreen();
    return std::abs(screenCenteredPos.x) < half.x && std::abs(screenCenteredPos.y) < half.y;
}

} // namespace Orvane::MathLib::MathEx
