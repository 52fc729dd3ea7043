#include "render/sun/detail_rotate.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "render/graphics_utils.h"

using namespace Engine;

namespace Orvane {
namespace {

constexpr std::string_view DETAIL_TEXTURES = "PlanetTextures/Detail/sun";

} // namespace

// The globe can be drawn in the frame in which it is shown, before any Update: it has its layers from the first, so
// that the driver builds its program for them alone.
void DetailRotate::OnEnable() {
    if (detailTextures.empty())
        detailTextures = lib::Utils::LoadTextures(DETAIL_TEXTURES, {.mipmaps = true, .wrap = TextureWrap::Repeat});
    Slide();
}

void DetailRotate::Update() {
    Slide();
}

void DetailRotate::Slide() {
    MeshRenderer* renderer = Object().GetComponent<MeshRenderer>();
    if (!renderer)
        return;
    const MaterialPtr material = renderer->MaterialCount() > 1 ? renderer->SharedMaterial(1)
                                 : renderer->SharedMaterial()  ? renderer->SharedMaterial()
                                                               : renderer->OwnMaterial();
    if (material != _detailMaterial) {
        _detailMaterial = material;
        for (int layer = 0; layer < 2 && layer < std::ssize(detailTextures); ++layer) {
            const PropertyId property = layer == 0 ? "_DetailTex1" : "_DetailTex2";
            if (!material->GetTexture(property))
                material->SetTexture(property, detailTextures[layer]);
        }
    }
    const auto seconds = float(Time::Now());
    material->SetTextureOffset("_DetailTex1", {seconds / speed1, 0});
    material->SetTextureOffset("_DetailTex2", {seconds / speed2 + 0.5f, 0});
}

} // namespace Orvane
