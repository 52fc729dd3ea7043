/*
 * Draws each listed cloud with one shared material, whose settings are therefore written anew
 * before every draw. Null entries and clouds that cannot be seen are passed over.
 */
#include "render/points/gl_point_renderer.h"

#include "engine/graphics/graphics.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

constexpr float REFERENCE_HEIGHT = 720;

} // namespace

void GLPointRenderer::OnCreate() {
    _material = Material::Create("GLPoint");
}

void GLPointRenderer::OnPostRender(Camera&) {
    for (const auto& data : *ListPointsData)
        if (data)
            DrawPointsData(*data);
}

void GLPointRenderer::DrawPointsData(GLPointsData& data) {
    GLPointsParams& params = data.Params;
    // Changes the cloud's own parameters, even when it is not drawn, so that the shader gets a
    // range in order.
    params.MinSize = std::min(params.MinSize, params.MaxSize);
    if (!data.Active || !data.Tex || !data.VBO() || params.MaxAlpha <= 0)
        return;
    // The part of the sprite size that is the same for the whole cloud: an attenuation of 4 in a
    // viewport 1440 high gives 2 * 2 = 4.
    const float gain = std::sqrt(params.DistanceAttenuation) * Graphics::Viewport().height / REFERENCE_HEIGHT;
    _material->SetMainTexture(data.Tex);
    _material->SetVector("_Sizing", {params.MinSize, params.MaxSize, gain, params.FadeTreshold});
    _material->SetFloat("_MaxAlpha", params.MaxAlpha);
    const auto model =
        Matrix4x4::TRS(data.PointsDataPosition, data.PointsDataRotation, Vector3::One() * params.SizeScale);
    Graphics::DrawMesh(*data.VBO(), model, *_material);
}

} // namespace Orvane
