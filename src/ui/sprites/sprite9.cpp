/*
 * Builds a four by four grid whose borders are measured twice, once in the control's size and once
 * in UVs.
 */
#include "ui/sprites/sprite9.h"

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "ui/sprites/nine_slice.h"

namespace Orvane::Interface {

void Sprite9::UpdateMesh() {
    const auto uv = UVRect();
    if (!uv)
        return Engine::Log::Info("sprite9:{} zero size texture", Object().Name());
    if (!HasMesh())
        return;
    const Vector2 low{BorderLeft, BorderBottom}, high{BorderRight, BorderTop};
    const Engine::Rect area = Engine::Rect::Around({}, size);
    // The UV size of one pixel at scale 1: with a base image 100 pixels wide, a border of 10
    // covers 0.1, and a variant twice as large gives the same.
    const Vector2 texel = ToUV({0, 0, 1, 1}).Size();

    Engine::MeshData& mesh = CheckMesh().OwnMesh().Edit();
    NineSlice::SetGrid(mesh.vertices, area, NineSlice::Inset(area, low * PixelScale(), high * PixelScale()));
    NineSlice::SetGrid(mesh.uv, *uv, NineSlice::Inset(*uv, Vector2::Scale(low, texel), Vector2::Scale(high, texel)));
    if (mesh.subMeshes.empty())
        mesh.subMeshes.emplace_back(NineSlice::TRIANGLES.begin(), NineSlice::TRIANGLES.end());
}

} // namespace Orvane::Interface
