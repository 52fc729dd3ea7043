/// Conversions to and from pixels measured from the centre of a camera's picture. They keep the depth in z.
#pragma once

#include "engine/graphics/camera.h"

namespace Orvane::Skyloom::CameraExtensions {

using Engine::Camera;
using Engine::Vector2;
using Engine::Vector3;

inline Vector2 ScreenToScreenCenteredPoint(const Camera& camera, Vector2 point) {
    return point - camera.PixelRect().Size() / 2;
}
inline Vector3 ScreenToScreenCenteredPoint(const Camera& camera, Vector3 point) {
    return Vector3::From(ScreenToScreenCenteredPoint(camera, point.XY()), point.z);
}
inline Vector2 ScreenCenteredToScreenPoint(const Camera& camera, Vector2 point) {
    return point + camera.PixelRect().Size() / 2;
}
inline Vector3 ScreenCenteredToScreenPoint(const Camera& camera, Vector3 point) {
    return Vector3::From(ScreenCenteredToScreenPoint(camera, point.XY()), point.z);
}
/// From -1..1 on both axes.
inline Vector3 ScreenCenteredViewPortToScreenPoint(const Camera& camera, Vector3 point) {
    return Vector3::From(Vector2::Scale(point.XY() + Vector2::One(), camera.PixelRect().Size() / 2), point.z);
}
inline Vector3 WorldToScreenCenteredPoint(const Camera& camera, Vector3 world) {
    return ScreenToScreenCenteredPoint(camera, camera.WorldToScreenPoint(world));
}
inline Vector3 ScreenCenteredToWorldPoint(const Camera& camera, Vector3 point) {
    return camera.ScreenToWorldPoint(ScreenCenteredToScreenPoint(camera, point));
}
inline Vector3 ViewportToScreenCenteredPoint(const Camera& camera, Vector3 point) {
    const Engine::Rect area = camera.PixelRect();
    const Vector2 screen = area.Position() + Vector2::Scale(point.XY(), area.Size());
    return ScreenToScreenCenteredPoint(camera, Vector3::From(screen, point.z));
}
inline Vector3 ScreenCenteredToViewportPoint(const Camera& camera, Vector3 point) {
    const Engine::Rect area = camera.PixelRect();
    const Vector2 inside = ScreenCenteredToScreenPoint(camera, point.XY()) - area.Position();
    return {inside.x / std::max(area.width, 1.0f), inside.y / std::max(area.height, 1.0f), point.z};
}

} // namespace Orvane::Skyloom::CameraExtensions
