/// A clipping panel whose content fades away towards its edges. It costs an extra pass over its area.
#pragma once

#include "engine/graphics/camera_hooks.h"
#include "ui/containers/clipping_panel.h"

namespace Orvane::Interface {

class FadeClippingPanel : public ClippingPanel, public Engine::ImageEffect {
public:
    /// Read when the panel is first drawn. Without a shader the edges are hard.
    std::string fadeShader = "Interface/EdgeFade";
    /// In points.
    float topFade = 0, bottomFade = 0, leftFade = 0, rightFade = 0;

    void OnRenderImage(const Engine::RenderTexturePtr& source) override;

protected:
    void OnCreate() override;

private:
    Engine::MaterialPtr _material;
};

} // namespace Orvane::Interface
