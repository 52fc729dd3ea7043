/*
 * Projects world points with a matrix and sizes that Calculate stores, so Calculate has to run
 * again after either camera changes.
 */
#include "scene/core/camera/convert_world_to_screen.h"

using namespace Engine;

namespace Orvane::Skyloom {

void ConvertWorldToScreen::Calculate() {
    _eye = _projectionCamera->Object().Position();
    _eyeToClip = _projectionCamera->ModelViewProjection(Matrix4x4::Translate(_eye));
    _halfSize = _orthographicCamera->PixelRect().Size() / 2;
    _near = _orthographicCamera->nearClipPlane;
    _far = _orthographicCamera->farClipPlane;
}

Vector3 ConvertWorldToScreen::TransformPosition(Vector3 world) const {
    const Vector4 clip = _eyeToClip * Vector4::From(world - _eye, 1);
    // Avoids dividing by zero; such a point gets -1 as its depth below.
    const Vector3 device = clip.w != 0 ? clip.XYZ() / clip.w : Vector3{};
    // With near 1 and far 101, a device z of -1 gives 1 and 0 gives 51.
    const float depth = std::min(device.z * (_far - _near) / 2 + (_far + _near) / 2, _far - _near);
    return {device.x * _halfSize.x, device.y * _halfSize.y, clip.w <= 0 ? -1 : depth};
}

} // namespace Orvane::Skyloom
