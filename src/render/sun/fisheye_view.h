/// What an effect on a camera needs of a fisheye lens on the same object: the picture it makes of the scene with a
/// replacement shader, and where it shows a point.
#pragma once

#include "engine/graphics/camera.h"

namespace Orvane {

class IFisheyeView {
public:
    /// Renders the lens's views with `shader`, so that its camera shows them at its next render.
    virtual void RenderWithShader(const Engine::ShaderPtr& shader, std::string_view tag) = 0;
    /// As Camera::WorldToViewportPoint, through the lens.
    virtual Engine::Vector3 WorldToViewportPoint(Engine::Vector3 world) const = 0;

protected:
    ~IFisheyeView() = default;
};

} // namespace Orvane
