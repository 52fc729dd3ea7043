/// Draws lines, all in one call, after the camera of its object has rendered.
#pragma once

#include "engine/graphics/camera_hooks.h"
#include "render/lines/gl_line.h"
#include "render/lines/ribbon_builder.h"

namespace Orvane {

class GLLineRenderer final : public Engine::Component, public Engine::CameraHooks {
public:
    /// A destroyed line leaves the list at the next draw.
    std::vector<Engine::Handle<GLLine>> Lines;
    /// While set, nothing is drawn and no alpha moves.
    bool ignore = false;
    /// Of the shader "GLLine" (the default), "GLLine_L" or "GLLine_R".
    Engine::MaterialPtr material;

private:
    void OnCreate() override;
    void OnPostRender(Engine::Camera& camera) override;
    void AddLine(const GLLine& line);

    RibbonBuilder _ribbons;
};

} // namespace Orvane
