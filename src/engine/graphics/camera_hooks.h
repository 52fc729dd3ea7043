/// What a component on a camera's object can implement to take part in its rendering. Only enabled components are
/// called, in their order on the object, and none while the camera renders with a replacement shader.
#pragma once

#include "engine/graphics/assets.h"

namespace Engine {

class Camera;

class CameraHooks {
public:
    /// Before the camera reads its settings, culls or clears. It may render other cameras.
    virtual void OnPreRender(Camera& /*camera*/) {}
    /// After the renderers, with the camera's target, viewport and matrices current.
    virtual void OnPostRender(Camera& /*camera*/) {}

protected:
    ~CameraHooks() = default;
};

/// Makes the camera draw into a texture of its pixel size instead of its target.
class ImageEffect {
public:
    /// Must draw `source` into the current viewport, usually with Graphics::DrawFullViewport. That is the camera's
    /// rectangle on its real target (so the material may blend with what is there), or the next effect's source.
    virtual void OnRenderImage(const RenderTexturePtr& source) = 0;

protected:
    ~ImageEffect() = default;
};

} // namespace Engine
