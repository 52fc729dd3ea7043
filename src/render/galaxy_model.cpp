/*
 * Weighs the layers of the far sky against one another by the camera's distances, and places the
 * galaxy's disc. The order within an update matters: the skybox and the outer belt need the stars'
 * opacity, and the disc needs the cloud's final one. Stars, belts and cloud get only numbers in
 * public fields, while the skybox and disc materials are changed directly.
 */
#include "render/galaxy_model.h"

#include "astronomy/astro_constants.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace Orvane::Astronomy;

namespace Orvane {
namespace {

constexpr float HIDE_STARS_DISTANCE = 1e11f;
constexpr float SHOW_GALAXY_DISTANCE = 2e11f;
/// The distance over which each of those fades takes place.
constexpr float FADE_PATH = 2e12f;
constexpr float BELTS_THIN_OUT_DISTANCE = 7.5e7f;
constexpr float SKYBOX_BRIGHTNESS = 0.3f;

} // namespace

Vector3 GalaxyModel::SunPos() {
    static const Vector3 position =
        AstroConstants::GalaxyRotation() * Vector3{-15000 * AstroConstants::STAR_DISTANCE, 0, 0};
    return position;
}

void GalaxyModel::OnCreate() {
    Object().SetLocalRotation(AstroConstants::GalaxyRotation() * Quaternion::AngleAxis(100, Vector3::Up()) *
                              Quaternion::AngleAxis(-90, Vector3::Right()));
    Object().SetLocalScale(Vector3{1.5f, 1.4f, 1.5f} * 1e-4f);
}

void GalaxyModel::UpdateFix(Vector3 cameraPosition, float screenSize, Vector3 sunPos, Vector3 jupiterPos) {
    const float fromOrigin = cameraPosition.Magnitude();
    const float fromSun = Vector3::Distance(cameraPosition, sunPos);
    // At 1.1e12 from the origin the stars are at 1 - 1e12 / 2e12 = 0.5 and the cloud at 9e11 /
    // 2e12 = 0.45, so the two overlap.
    StarsOpacity = 1 - Mathf::Clamp01((fromOrigin - HIDE_STARS_DISTANCE) / FADE_PATH);
    GalaxyParticlesOpacity = Mathf::Clamp01((fromOrigin - SHOW_GALAXY_DISTANCE) / FADE_PATH);
    SetGalaxySkyboxAlpha(StarsOpacity);

    // A `screenSize` of 0.1 or more hides both belts; below that, distance caps them, at a half
    // for 1.5e8 from the Sun.
    const float belts =
        std::min(1 - Mathf::Clamp01(10 * screenSize), BELTS_THIN_OUT_DISTANCE / std::max(fromSun, 1.0f));
    KuiperOpacity = belts * StarsOpacity;
    // Without a position for Jupiter the asteroids keep their last opacity. With one, they are at
    // half when the camera is 10 times as far from the Sun as Jupiter.
    if (jupiterPos != Vector3::Zero()) {
        const float jupiter = Vector3::Distance(jupiterPos, sunPos);
        AsteroidsOpacity = belts * Mathf::InverseLerp(16 * jupiter, 4 * jupiter, fromSun);
    }

    // With limits of 1e3 and 1e5, a camera at 1e4 gets log 10 / log 100 = 0.5.
    if (FallInNear > 0 && FallInFar > FallInNear) {
        const float outside = Mathf::Clamp01(std::log10(std::max(fromOrigin, FallInNear) / FallInNear) /
                                             std::log10(FallInFar / FallInNear));
        GalaxyParticlesOpacity *= outside;
    }

    const Vector3 centre = sunPos + SunPos() * 10;
    const float openness = GetAngleFadeForTexture((cameraPosition - centre).Normalized(), Object().Forward());
    // The square makes the disc lag behind the cloud as both appear.
    const float alpha = std::max(0.0f, GalaxyParticlesOpacity * GalaxyParticlesOpacity * (openness - 0.1f) / 2);
    Object().SetPosition(centre * FAR_SKY_SCALE);
    Renderer& disc = *Object().GetComponent<Renderer>();
    disc.SetEnabled(alpha > 0);
    disc.SharedMaterial()->SetColor(disc.SharedMaterial()->GetColor().WithAlpha(alpha));
}

void GalaxyModel::SetGalaxySkyboxAlpha(float alpha) {
    if (const SceneObject* skybox = _faces.empty() ? Scene::Find("/Gala") : nullptr)
        for (Renderer* face : skybox->GetComponentsInChildren<Renderer>())
            _faces.emplace_back(face);
    for (Renderer* face : _faces) {
        if (!face)
            continue;
        // Read once, before the first dimming; scaling the material's present colour instead would
        // darken it further at each call.
        if (!_skyboxColor)
            _skyboxColor = face->SharedMaterial()->GetColor();
        face->SetEnabled(alpha > 0);
        face->SharedMaterial()->SetColor((*_skyboxColor * (alpha * SKYBOX_BRIGHTNESS)).WithAlpha(1));
    }
}

float GalaxyModel::GetAngleFadeForTexture(Vector3 direction, Vector3 discNormal) {
    return Mathf::InverseLerp(0.05f, 0.25f, std::abs(Vector3::Dot(direction, discNormal)));
}

} // namespace Orvane
