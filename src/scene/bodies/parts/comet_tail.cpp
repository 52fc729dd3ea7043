#include "scene/bodies/parts/comet_tail.h"

#include "astronomy/astro_constants.h"
#include "engine/graphics/material.h"
#include "mathlib/numeric/math_ex.h"
#include "scene/bodies/planet.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// The logarithm of the camera's distance, and of the size of the tail's particles, both in radii of the nucleus.
constexpr float TAIL_D[] = {1.5f, 3, 8, 19};
constexpr float TAIL_V[] = {0.5f, 0.9f, 5.1f, 15.6f};
/// Earth radii. A larger tail would be longer than any that was ever seen.
constexpr float MAX_PARTICLE_SIZE = 900;
/// In AU: within the first the comet is in full flow, beyond the second it is a bare nucleus.
constexpr double FULL_ACTIVITY = 1.5, NO_ACTIVITY = 5;

ParticleEmitter& AddEmitter(SceneObject& parent, std::string name, std::string_view texture,
                            ParticleSettings settings) {
    const MaterialPtr material = Material::Create("Unlit/Additive");
    material->SetMainTexture(Texture::Load(texture, {.mipmaps = true}));
    settings.scalesWithObject = true;
    auto& emitter = parent.AddChild(std::move(name)).AddComponent<ParticleEmitter>(settings, material);
    emitter.Play();
    return emitter;
}

} // namespace

void CometTail::OnCreate() {
    _coma = &AddEmitter(Object(), "Coma", "Textures/CometComa",
                        {.rate = 2,
                         .lifetime = 3,
                         .shapeRadius = 0.03f,
                         .startSize = 2.2f,
                         .growth = 1.4f,
                         .color = {0.6f, 0.9f, 0.85f, 0.3f}});
    _dust = &AddEmitter(Object(), "DustTail", "Textures/CometTail",
                        {.rate = 7,
                         .lifetime = 6,
                         .shapeRadius = 0.05f,
                         .startSpeed = 0.04f,
                         .startSize = 1.4f,
                         .growth = 3,
                         .color = {1, 0.93f, 0.8f, 0.12f}});
    _gas = &AddEmitter(Object(), "GasTail", "Textures/CometTail",
                       {.rate = 20,
                        .lifetime = 4,
                        .shapeRadius = 0.03f,
                        .startSpeed = 0.01f,
                        .startSize = 1.2f,
                        .growth = 1.8f,
                        .color = {0.4f, 0.62f, 1, 0.2f}});
    _comaColor = _coma->color;
    _dustColor = _dust->color;
    _gasColor = _gas->color;
}

float CometTail::Activity(double sunDistanceAu) {
    const auto t = float(std::clamp((sunDistanceAu - FULL_ACTIVITY) / (NO_ACTIVITY - FULL_ACTIVITY), 0.0, 1.0));
    return 1 - t * t * (3 - 2 * t);
}

void CometTail::UpdateCometParameters(const Planet& comet, Vector3 sunPosition) {
    // The true distance, whatever the orrery does to the orbit.
    const float activity = Activity(comet.Trajectory().NearestOrbitPoint().Magnitude() / Astronomy::AstroConstants::AU);
    for (const auto& [emitter, color] : {std::pair{_coma, _comaColor}, {_dust, _dustColor}, {_gas, _gasColor}}) {
        emitter->color = color.WithAlpha(color.a * activity);
        emitter->Object().SetActive(activity > 0);
    }
    if (activity == 0)
        return;
    const float logDistance = std::log(comet.LastCameraDistance() / comet.Radius());
    const float size = std::min(comet.Radius() * std::exp(MathLib::MathEx::Interpolate(logDistance, TAIL_D, TAIL_V)),
                                MAX_PARTICLE_SIZE * comet.LocalMultiplier() * comet.GlobalMultiplier());
    Object().SetLocalPosition(comet.LastPosition());
    Object().SetLocalScale(Vector3::One() * size);

    // Gas is blown straight out; dust is slower, and lags behind along the orbit.
    const Vector3 fromSun = (comet.LastPosition() - sunPosition).Normalized();
    const Vector3 lag = Vector3::Cross(fromSun, comet.Trajectory().Normal());
    _gas->worldVelocity = fromSun * (3.5f * size);
    _dust->worldVelocity = (fromSun + lag * 0.35f) * (1.6f * size);
}

} // namespace Orvane::Skyloom
