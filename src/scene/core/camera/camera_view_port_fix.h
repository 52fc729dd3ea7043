/// Holds the camera on its object to a fixed rectangle of pixels, whatever the size of its target.
#pragma once

#include "engine/graphics/camera.h"

namespace Orvane::Skyloom {

class CameraViewPortFix final : public Engine::Component, public Engine::CameraHooks {
public:
    Engine::Rect rect;

    void OnPreRender(Engine::Camera& camera) override { camera.SetPixelRect(rect); }
};

} // namespace Orvane::Skyloom
