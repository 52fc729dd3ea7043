/*
 * Fits a flat ring to the circle where lines of sight graze the globe, working in body radii, and
 * colours it through the renderer's shared material.
 */
#include "scene/bodies/parts/body_halo.h"

#include "engine/graphics/mesh_renderer.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// In radii towards the camera, to clear the globe.
constexpr float SHIFT = 0.2f;
constexpr float MAX_SCREEN_SIZE = 5;
/// The glow keeps about the same width on screen while the body grows.
constexpr float THICKNESS_RATIO = 6;

} // namespace

void BodyHalo::SetColor(Color glow, Color limb) {
    MeshRenderer::On(Object()).SharedMaterial()->SetColor(glow * limb);
}

void BodyHalo::PlaceAtmosphere(float radius, float screenSize, Vector3 centre, Vector3 cameraPosition) {
    const float distance = Vector3::Distance(centre, cameraPosition) / radius;
    const float horizon = 1 / std::max(distance, 1.0f);
    const bool shown = screenSize <= MAX_SCREEN_SIZE && distance > horizon + SHIFT;
    Object().SetActive(shown);
    if (!shown)
        return;

    const Vector3 away = (centre - cameraPosition).Normalized();
    // The grazing circle lies 1/distance in front of the centre. Bringing it SHIFT nearer to the
    // camera needs a proportionally smaller ring: at distance 2 the circle's radius of 0.866
    // becomes 0.866 * 1.3 / 1.5 = 0.75.
    const float scale = std::sqrt(1 - horizon * horizon) * (distance - horizon - SHIFT) / (distance - horizon);
    Object().SetLocalScale(Vector3::One() * scale);
    Object().SetLocalPosition(Object().Parent()->InverseTransformDirection(-away) * (horizon + SHIFT));
    Object().SetRotation(Quaternion::LookRotation(away) * Quaternion::AngleAxis(90, Vector3::Right()));

    const float narrowing = std::max(1.0f, THICKNESS_RATIO * screenSize);
    Material& material = *MeshRenderer::On(Object()).SharedMaterial();
    material.SetTextureScale(Material::MAIN_TEXTURE, {1, narrowing});
    // The offset keeps the texture's middle at 0.5 while it is squeezed: a narrowing of 3 gives
    // -1.
    material.SetTextureOffset(Material::MAIN_TEXTURE, {0, (1 - narrowing) / 2});
}

} // namespace Orvane::Skyloom
