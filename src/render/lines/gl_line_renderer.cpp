/*
 * Gathers the listed lines into one screen-space mesh after a camera has rendered, moving their
 * alphas on the way. The ribbon builder must begin with the current camera before lines are added,
 * since it projects them as they come.
 */
#include "render/lines/gl_line_renderer.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {

void GLLineRenderer::OnCreate() {
    if (!material)
        material = Material::Create("GLLine");
}

void GLLineRenderer::OnPostRender(Camera& camera) {
    std::erase_if(Lines, [](const Handle<GLLine>& line) { return !line; });
    if (ignore || Lines.empty() || !material)
        return;
    _ribbons.Begin(camera);
    for (GLLine* line : Lines) {
        // A line that has faded to 0 stays listed and keeps moving, so raising its TargetAlpha
        // brings it back.
        MathLib::MathEx::go_to(line->color.a, line->TargetAlpha, Time::DeltaTime());
        if (line->color.a > 0)
            AddLine(*line);
    }
    Graphics::DrawMesh(_ribbons.Result(), {}, *material);
}

void GLLineRenderer::AddLine(const GLLine& line) {
    if (!line.Data || !line.Colors)
        return;
    // Cut at both ends, so that each vertex keeps its colour.
    const auto skipped = std::max<std::int64_t>({0, -line.start, -line.colors_start});
    // With start -2, count 10, 5 points and ample colours from 0, `skipped` is 2 and `end` is
    // min(10, 7) = 7: points 0 to 4 are drawn with colours 2 to 6.
    const auto end = std::min<std::int64_t>(
        {line.count, std::ssize(*line.Data) - line.start, std::ssize(*line.Colors) - line.colors_start});
    // Fewer than two vertices make no segment, and the builder reads the first point unasked.
    if (end - skipped >= 2)
        _ribbons.Add(std::span(*line.Data).subspan(line.start + skipped, end - skipped),
                     std::span(*line.Colors).subspan(line.colors_start + skipped), line.color,
                     line.Object().LocalToWorld());
}

} // namespace Orvane
