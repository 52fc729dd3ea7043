/*
 * Place picks a texture level from the view's size, turns the mesh by the Sun's direction and sets
 * brightness and opacity on the shared material. It also measures the mesh and keeps the span,
 * which ShadeGlobe hands to the globe together with the texture that Place loaded. The radius from
 * Scale or SetRadius drives both the level and the fade, so it has to be current before Place.
 */
#include "scene/bodies/parts/body_rings.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/host/screen.h"

#include <limits>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr float COARSEST_LEVEL = 4;
/// Below this width on screen, in pixels, rings seen edge-on fade.
constexpr float NARROWEST = 2;

} // namespace

BodyRings::BodyRings(std::string bodyName, float realRadius)
    : _bodyName(std::move(bodyName)), _realRadius(realRadius), _radius(realRadius) {}

// Works from the real radius, so repeated calls do not compound.
void BodyRings::Scale(float enlargement, float planetRadius) {
    _radius = _realRadius * enlargement;
    Object().SetLocalScale(Vector3::One() * enlargement / planetRadius);
}

void BodyRings::Place(const SceneObject& surface, Vector3 sunPosition, Vector3 cameraPosition, float viewHalfHeight) {
    Material& material = *MeshRenderer::On(Object()).SharedMaterial();
    // A half height of 3.2 ring radii rounds up to 4 and gives level 2; above 15 radii the level
    // stays at 4.
    const int level = int(Mathf::Clamp(std::log2(std::ceil(viewHalfHeight / _radius)), 0, COARSEST_LEVEL));
    // An outer radius of 0 means not measured yet, so this is tried again on later calls until the
    // mesh has vertices.
    if (_span.y == 0)
        if (const MeshPtr& mesh = MeshRenderer::On(Object()).SharedMesh(); mesh && mesh->VertexCount() > 0) {
            _span = {std::numeric_limits<float>::max(), 0};
            for (const Vector3 vertex : mesh->Data().vertices) {
                const float reach = std::hypot(vertex.x, vertex.z);
                _span = {std::min(_span.x, reach), std::max(_span.y, reach)};
            }
        }
    if (std::exchange(_level, level) != level) {
        const std::string suffix = std::to_string(level);
        material.SetTexture("_SecondTex",
                            Texture::Load("RingsTextures/" + _bodyName + "Rings" + suffix, {.mipmaps = true}));
        material.SetMainTexture(Texture::Load("RingsTextures/Shadow" + suffix));
    }

    // The higher the Sun stands over the rings, the shorter the shadow and the brighter they are.
    const Vector3 sun = surface.InverseTransformDirection(sunPosition - surface.Position()).Normalized();
    // With the Sun in the ring plane this is 0.1 and the brightness 0.4. The 1e-3 floor avoids
    // dividing by zero when the Sun stands over the pole.
    const float shortening = std::max(0.1f, 1.5f * std::abs(sun.y) / std::max(std::hypot(sun.x, sun.z), 1e-3f));
    const float brightness = Mathf::Clamp01(shortening + 0.3f);
    Object().SetLocalRotation(surface.LocalRotation() *
                              Quaternion::AngleAxis(std::atan2(sun.x, sun.z) * Mathf::RAD_TO_DEG + 180, Vector3::Up()));
    material.SetTextureScale(Material::MAIN_TEXTURE, {1, shortening});
    const Vector3 eye = surface.InverseTransformDirection(cameraPosition - surface.Position()).Normalized();
    // Radius 2, eye.y 0.01 and half height 40 on a screen 1000 pixels high give 0.5 pixels, so an
    // opacity of 0.25.
    const float width =
        viewHalfHeight > 0 ? 2 * _radius * std::abs(eye.y) / viewHalfHeight * float(Screen::Height()) / 2 : 0;
    material.SetColor({brightness, brightness, brightness, Mathf::Clamp01(width / NARROWEST)});
}

void BodyRings::ShadeGlobe(Material& globe, float planetRadius, float squash) const {
    if (_span.y <= 0 || planetRadius <= 0)
        return;
    globe.SetTexture("_RingsTex", MeshRenderer::On(Object()).SharedMaterial()->GetTexture("_SecondTex"));
    globe.SetVector("_RingsSpan", {_span.x / planetRadius, _span.y / planetRadius, squash, 0});
}

} // namespace Orvane::Skyloom
