/*
 * Compares the camera's pixel size with the last one seen, starting from zero by zero, and raises
 * the event on a difference.
 */
#include "scene/core/camera/camera_size_changed.h"

#include "engine/graphics/camera.h"

namespace Orvane::Skyloom {

void CameraSizeChanged::Check() {
    const auto* camera = Object().GetComponent<Engine::Camera>();
    if (!camera || (camera->PixelWidth() == _previousWidth && camera->PixelHeight() == _previousHeight))
        return;
    // Stored first, so that a handler that calls Check again finds no change.
    _previousWidth = camera->PixelWidth();
    _previousHeight = camera->PixelHeight();
    onSizeChanged.Raise(_previousWidth, _previousHeight);
}

} // namespace Orvane::Skyloom
