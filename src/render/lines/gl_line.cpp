/*
 * Enters a new line in the renderer's list; without a renderer in the scene, nothing happens.
 */
#include "render/lines/gl_line.h"

#include "engine/scene/scene.h"
#include "render/lines/gl_line_renderer.h"

namespace Orvane {

void GLLine::OnCreate() {
    if (auto* renderer = Engine::Scene::FindComponent<GLLineRenderer>())
        renderer->Lines.emplace_back(this);
}

} // namespace Orvane
