/*
 * Applies an action to the materials of a subtree, finds the screen area an object covers, and
 * tests whether a render target keeps its colours. Only the format test has state: its answer
 * stays in a RenderProbe, which MakeRenderUtilsParts has to make before the first query.
 */
#include "core/utils/render_utils.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"
#include "engine/runtime/application.h"

#include <optional>

namespace Orvane::Utils {

using namespace Engine;

namespace {

// Empty material slots are skipped. An empty action ends the loop before a material is fetched, so
// it causes no copies.
void VisitMaterials(const SceneObject& root, bool own, const std::function<void(Material&)>& action) {
    root.ForEachComponentInChildren<Renderer>(Inactive::Include, [&](Renderer& renderer) {
        for (int i = 0; action && i < renderer.MaterialCount(); ++i)
            if (const MaterialPtr& material = own ? renderer.OwnMaterial(i) : renderer.SharedMaterial(i))
                action(*material);
    });
}

/// Draws once, when first asked.
struct RenderProbe {
    // Clears a small target to one half in each channel and reads a pixel back; the limit of 0.1
    // leaves room for rounding in storage.
    bool KeepsEveryChannel() {
        if (!keepsEveryChannel) {
            const RenderTexturePtr texture = RenderTexture::GetTemporary(2, 2);
            const Graphics::TargetScope target(texture);
            Graphics::Clear({0.5f, 0.5f, 0.5f, 0.5f});
            const Color pixel = texture->ReadPixels().At(0, 0).ToColor();
            keepsEveryChannel = std::min({pixel.r, pixel.g, pixel.b, pixel.a}) >= 0.1f;
        }
        return *keepsEveryChannel;
    }

    std::optional<bool> keepsEveryChannel;
};

} // namespace

void UpdateMaterialRecursively(const SceneObject& root, const std::function<void(Material&)>& action) {
    VisitMaterials(root, true, action);
}

void UpdateSharedMaterialRecursively(const SceneObject& root, const std::function<void(Material&)>& action) {
    VisitMaterials(root, false, action);
}

Rect GetObjectScreenRect(const SceneObject& object, const Camera& camera, float border) {
    const Renderer* renderer = object.GetComponent<Renderer>();
    const Bounds bounds = renderer ? renderer->WorldBounds() : Bounds{.center = object.Position()};
    const Vector2 size = camera.PixelRect().Size();
    Vector3 min = Vector3::From(size), max;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks the side on one axis: corner 5, binary 101, is +x, -y, +z.
        const auto side = [corner](int axis) { return corner >> axis & 1 ? 1.0f : -1.0f; };
        const Vector3 offset = Vector3::Scale(bounds.extents, {side(0), side(1), side(2)});
        const Vector3 point = camera.WorldToScreenPoint(bounds.center + offset);
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    // The border is added before the cut, so a left edge at 10 with a border of 20 ends at 0, not
    // -10.
    return Rect::MinMax(Mathf::Clamp(min.x - border, 0, size.x), Mathf::Clamp(min.y - border, 0, size.y),
                        Mathf::Clamp(max.x + border, 0, size.x), Mathf::Clamp(max.y + border, 0, size.y));
}

bool SupportsRenderTextureFormat(RenderTextureFormat format) {
    // The context is checked before the probe, so a call made without one answers false but does
    // not fix that answer for the run.
    return format == RenderTextureFormat::ARGB32 && Graphics::HasContext() &&
           Application::Service<RenderProbe>().KeepsEveryChannel();
}

void MakeRenderUtilsParts() {
    Engine::Application::Make<RenderProbe>();
}

} // namespace Orvane::Utils
