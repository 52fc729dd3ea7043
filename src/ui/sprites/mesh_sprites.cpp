/*
 * Builds quads and nine-sliced meshes directly on an object's renderer. Sprite2D and Sprite8
 * rebuild in Update when their flag is set, while SliderSprite scrolls by moving its material's
 * texture offset and leaves the mesh alone.
 */
#include "ui/sprites/mesh_sprites.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "ui/sprites/nine_slice.h"

namespace Orvane::Interface {

using namespace Engine;

void Sprite2D::UpdateMesh() {
    MeshRenderer& renderer = MeshRenderer::On(Object());
    if (material)
        renderer.SetSharedMaterial(material);
    renderer.OwnMesh().SetQuad(Rect::Around({}, {width, height}),
                               {uv_left, 1 - uv_top - uv_height, uv_width, uv_height});
}

void Sprite2D::Update() {
    if (std::exchange(IsDirty, false))
        UpdateMesh();
}

void Sprite8::UpdateMesh() {
    MeshData& mesh = MeshRenderer::On(Object()).OwnMesh().Edit();
    // The enum's order matters: Left, Center and Right count as 0, 1 and 2, so a Width of 10
    // starts at x = 0, -5 or -10.
    const Rect area{-Width * float(horizontalAnchor) / 2, -Height / 2, Width, Height};
    NineSlice::SetGrid(mesh.vertices, area,
                       NineSlice::Inset(area, {BorderLeft, BorderBottom}, {BorderRight, BorderTop}));
    if (mesh.subMeshes.empty())
        mesh.subMeshes.emplace_back(NineSlice::TRIANGLES.begin(), NineSlice::TRIANGLES.end());
    // Filled only while empty, like the triangles, so later changes of the UV corners don't reach
    // the mesh; sizes and borders do.
    if (mesh.uv.empty())
        NineSlice::SetGrid(mesh.uv, Rect::MinMax(MinX1.x, MinX1.y, MaxX1.x, MaxX1.y),
                           Rect::MinMax(MinX2.x, MinX2.y, MaxX2.x, MaxX2.y));
}

void Sprite8::Update() {
    if (std::exchange(IsMeshDirty, false))
        UpdateMesh();
}

TexturePtr SliderSprite::MainTexture() const {
    const MaterialPtr& material = MeshRenderer::On(Object()).SharedMaterial();
    return material ? material->MainTexture() : nullptr;
}

Vector2 SliderSprite::PixelSpaceToUVSpace(Vector2 pixels) const {
    const TexturePtr texture = MainTexture();
    return texture ? Vector2{pixels.x / float(texture->Width()), pixels.y / float(texture->Height())} : Vector2{};
}

Vector2 SliderSprite::PixelCoordToUVCoord(Vector2 pixel) const {
    const Vector2 fromTop = PixelSpaceToUVSpace(pixel);
    return {fromTop.x, 1 - fromTop.y};
}

void SliderSprite::GenerateMesh() {
    Mesh& mesh = MeshRenderer::On(Object()).OwnMesh();
    mesh.Edit() = {};
    if (!MainTexture() || uv.width < 1 || uv.height < 1)
        return;
    MainTexture()->SetWrap(TextureWrap::Repeat);
    const auto toUV = [this](Rect pixels) {
        const Vector2 corner = PixelCoordToUVCoord({pixels.x, pixels.YMax()}),
                      size = PixelSpaceToUVSpace(pixels.Size());
        return Rect{corner.x, corner.y, size.x, size.y};
    };
    const Rect area = Rect::Around({}, {xy_width, xy_width * uv.height / uv.width});
    // SetQuad fills the first UV set, so the fixed image goes in first, is copied to the second
    // set and is then overwritten by the window. The window's x is 0 here because LateUpdate adds
    // uv.x through the offset.
    mesh.SetQuad(area, toUV(back_uv));
    mesh.Edit().uv2 = mesh.Data().uv;
    mesh.SetQuad(area, toUV({0, uv.y, uv.width, uv.height}));
}

void SliderSprite::LateUpdate() {
    // Wraps the position into one repeat: with 82, a position of 100 gives 18 and -10 gives 72.
    // The arithmetic is done in doubles before the cast, so large positions keep their precision.
    const float shift =
        repeat_height > 0 ? float(sliderPos - std::floor(sliderPos / repeat_height) * repeat_height) : 0;
    if (MainTexture())
        MeshRenderer::On(Object()).OwnMaterial()->SetTextureOffset(Material::MAIN_TEXTURE,
                                                                   PixelSpaceToUVSpace({uv.x, -shift}));
}

void RotateAnimator::Update() {
    if (Time::Now() <= _nextStep)
        return;
    Object().Rotate(Quaternion::AngleAxis(float(step), Vector3::Forward()));
    // Counted from now, so time lost in a long frame isn't made up with extra steps.
    _nextStep = Time::Now() + step_time;
}

} // namespace Orvane::Interface
