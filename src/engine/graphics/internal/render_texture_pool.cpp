/*
 * Hands out render textures matched by size and depth format, and counts an entry as free once
 * nobody outside the pool holds its pointer, so no call is needed to give one back. Entries leave
 * only through Age and DropUnused.
 */
#include "engine/graphics/internal/render_texture_pool.h"

#include <algorithm>

namespace Engine {
namespace {

/// Short, since a window that is being resized leaves a set of textures behind in every frame.
constexpr int MAX_IDLE_FRAMES = 8;

} // namespace

RenderTexturePtr RenderTexturePool::Get(int width, int height, DepthBuffer depth) {
    for (Entry& entry : _entries) {
        RenderTexture& texture = *entry.texture;
        if (entry.IsFree() && texture.Width() == width && texture.Height() == height && texture.Depth() == depth) {
            entry.idleFrames = 0;
            // The last holder may have changed these on the same object.
            texture.SetFilter(TextureFilter::Bilinear);
            texture.SetWrap(TextureWrap::Clamp);
            return entry.texture;
        }
    }
    return _entries.emplace_back(Entry{RenderTexture::Create(width, height, depth)}).texture;
}

void RenderTexturePool::Age() {
    for (Entry& entry : _entries)
        entry.idleFrames = entry.IsFree() ? entry.idleFrames + 1 : 0;
    // A texture found free at nine calls in a row goes at the ninth, when its count passes 8.
    std::erase_if(_entries, [](const Entry& entry) { return entry.idleFrames > MAX_IDLE_FRAMES; });
}

bool RenderTexturePool::Contains(const RenderTexture& texture) const {
    return std::ranges::any_of(_entries, [&](const Entry& entry) { return entry.texture.get() == &texture; });
}

void RenderTexturePool::DropUnused() {
    std::erase_if(_entries, [](const Entry& entry) { return entry.IsFree(); });
}

} // namespace Engine
