/*
 * Turns the renderers that a camera can see into a sorted list of items, one for each material
 * slot, and draws that list. Collect has Cull fill `_seen`, raises WillRender, lets AddItems fill
 * `_items`, and sorts them; Draw and Sign then walk the items in that order. Items hold plain
 * pointers to renderers and replacement shaders, so these must outlive the list's use. Materials
 * are looked up again by slot when drawing or signing, so a change made after Collect is seen.
 */
#include "engine/graphics/internal/draw_list.h"

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/internal/shader_source.h"
#include "engine/graphics/internal/stage.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace Engine {
namespace {

// Inclusive: a material in queue 2500 still counts as opaque.
constexpr int LAST_OPAQUE_QUEUE = 2500;

/// Null when the material is left out.
const Shader* ShaderInPlaceOf(const Material& material, const Replacement& replacement) {
    // An empty tag replaces the shader of every material; otherwise both shaders must give the tag
    // the same value. Where they differ, an opaque material is drawn with the black shader and a
    // later queue is left out. AddItems has already made sure that neither shader is null.
    if (replacement.tag.empty() ||
        material.GetShader()->Tag(replacement.tag) == replacement.shader->Tag(replacement.tag))
        return replacement.shader;
    return material.Queue() <= LAST_OPAQUE_QUEUE ? Shader::Find("Unlit/Black").get() : nullptr;
}

/// Whether every pass of a shader draws unblended, testing and writing depth: such passes give the same picture in
/// any order.
bool IsSolid(const Shader& shader) {
    // A shader without passes counts as solid.
    return std::ranges::all_of(shader.Source().passes, [](const ShaderSource::Pass& pass) {
        return pass.state.blend == Blend::Off && pass.state.depthTest && pass.state.depthWrite;
    });
}

} // namespace

void DrawList::Collect(Camera& camera, const View& view, const std::vector<Renderer*>& renderers,
                       const Replacement& replacement) {
    Cull(camera, view, renderers);
    _items.clear();
    for (const Seen& seen : _seen) {
        Renderer& renderer = *seen.renderer;
        renderer._seen = true;
        // Raised before this renderer's items are added, so that materials its handlers swap are
        // the ones listed. Visibility and distance were settled by Cull and do not follow a move
        // made here.
        Log::Guarded(renderer.Object().Name(), [&] { renderer.WillRender.Raise(camera); });
        AddItems(seen, replacement);
    }
    // Nearest first only in the opaque queues where everything is solid: a pass that blends, or that leaves depth
    // untested or unwritten, keeps its queue in the order that it was made for.
    std::set<int> nearestFirst;
    // The choice is made for a whole queue, because two orders mixed within one queue would give
    // the sort a comparison that contradicts itself. Nine solid items and one blended item in
    // queue 2000 thus all keep the usual order.
    if (camera.opaqueNearestFirst) {
        std::set<int> mixed;
        for (const Item& item : _items)
            if (item.queue <= LAST_OPAQUE_QUEUE) {
                const Shader* shader = item.replacement
                                           ? item.replacement
                                           : item.renderer->SharedMaterial(item.materialIndex)->GetShader().get();
                (IsSolid(*shader) ? nearestFirst : mixed).insert(item.queue);
            }
        for (const int queue : mixed)
            nearestFirst.erase(queue);
    }
    std::ranges::sort(_items, [&nearestFirst](const Item& a, const Item& b) {
        if (a.queue == b.queue && a.distance != b.distance && nearestFirst.contains(a.queue))
            return a.distance < b.distance;
        // The distances are swapped between the two sides, so the farther item comes first: in
        // queue 3000, distance 9 is drawn before 5. Equal distances fall to tree order, instance
        // id and material slot, since this sort does not by itself keep equal items in place.
        return std::tie(a.queue, b.distance, a.treeOrder, a.creationOrder, a.materialIndex) <
               std::tie(b.queue, a.distance, b.treeOrder, b.creationOrder, b.materialIndex);
    });
}

void DrawList::Cull(const Camera& camera, const View& view, const std::vector<Renderer*>& renderers) {
    _seen.clear();
    for (Renderer* renderer : renderers) {
        const SceneObject& object = renderer->Object();
        if (!(camera.cullingMask & Layers::Bit(object.Layer())))
            continue;
        const auto bounds = renderer->LocalBounds();
        // A renderer without bounds is never listed, so its WillRender is not raised either.
        if (!bounds)
            continue;
        const glm::dmat4 model = Widen(object.LocalToWorld());
        // The distance is measured to the centre of the bounds, not to the object's origin. The 1
        // makes the centre a point, so that the model's translation applies to it.
        if (view.Sees(*bounds, model))
            _seen.push_back({renderer, view.SortDistance(model * glm::dvec4(Widen(bounds->center), 1))});
    }
}

void DrawList::AddItems(const Seen& seen, const Replacement& replacement) {
    Renderer& renderer = *seen.renderer;
    for (int index = 0; index < renderer.MaterialCount(); ++index) {
        const Material* material = renderer.SharedMaterial(index).get();
        if (!material || !material->GetShader())
            continue;
        const Shader* shader = replacement.shader ? ShaderInPlaceOf(*material, replacement) : nullptr;
        // A null shader has two meanings here. With a replacement asked for, it leaves the
        // material out; without one, the item is kept and drawn with the material's own shader.
        // The queue is the material's own in both cases.
        if (shader || !replacement.shader)
            _items.push_back({material->Queue(), seen.distance, renderer.Object().TreeOrder(), renderer.InstanceId(),
                              index, &renderer, shader});
    }
}

void DrawList::Draw(const Camera& camera) const {
    Gl::Device& device = *Gl::Device::Current();
    for (const Item& item : _items) {
        Renderer& renderer = *item.renderer;
        const Material* material = renderer.SharedMaterial(item.materialIndex).get();
        // Checked again because handlers or earlier draws may have cleared the material or
        // switched the renderer off since Collect.
        if (!material || !renderer.IsActiveAndEnabled())
            continue;
        device.Context().layer = renderer.Object().Layer();
        const auto& lightmaps = Stage::Current().lightmaps;
        const int slot = renderer.LightmapIndex();
        // An index outside the list means no lightmap: with two lightmaps, -1 and 2 both give
        // null.
        device.Context().lightmap = slot >= 0 && slot < std::ssize(lightmaps) ? lightmaps[slot].get() : nullptr;
        device.Context().lightmapScaleOffset = renderer.LightmapScaleOffset();
        device.Context().replacement = item.replacement;
        Log::Guarded(renderer.Object().Name(), [&] { renderer.Draw(camera, *material, item.materialIndex); });
    }
    // Without this, a later DrawMesh outside the list would still take the last item's layer,
    // lightmap and replacement shader.
    device.Context().layer = 0;
    device.Context().lightmap = nullptr;
    device.Context().replacement = nullptr;
}

// Each item adds the same fields in the same order, with fixed values where bounds or material are
// missing, so the bytes of two lists line up item by item. A change in the order of the items
// changes the signature too.
void DrawList::Sign(std::vector<std::byte>& signature) const {
    for (const Item& item : _items) {
        const Renderer& renderer = *item.renderer;
        const Material* material = renderer.SharedMaterial(item.materialIndex).get();
        AppendBytes(signature, renderer.InstanceId());
        AppendBytes(signature, item.materialIndex);
        AppendBytes(signature, renderer.IsActiveAndEnabled());
        AppendBytes(signature, renderer.Object().LocalToWorld());
        const auto bounds = renderer.LocalBounds();
        AppendBytes(signature, bounds.value_or(Bounds{}));
        AppendBytes(signature, reinterpret_cast<std::uintptr_t>(material));
        AppendBytes(signature, reinterpret_cast<std::uintptr_t>(material ? material->GetShader().get() : nullptr));
        // The material's address stays the same when its values are edited in place, so this
        // number is what shows such an edit.
        AppendBytes(signature, material ? material->Values().Changes() : 0);
    }
}

} // namespace Engine
