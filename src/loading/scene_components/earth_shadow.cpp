#include "loading/scene_components/earth_shadow.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Engine;

namespace {

/// The heights over the ground, in kilometres, at which the ray to the Sun's middle grazes the Earth when the last of
/// the sunlight goes and when all of it is back: the Sun's disc, some 25 km across seen over the limb, sinks into the
/// air, which dims and reddens it from some 70 km down. At the station's pace this is half a minute.
constexpr float SUN_GONE = -15, SUN_WHOLE = 70;
/// How high the Sun stands over a piece of the ground, as a sine, where it lights it fully: lower, it lights it less.
constexpr float FULLY_LIT = 0.34f;
/// How far the Sun is below the limb, in degrees, when the air over it has dimmed to its night glow, and how far above
/// it when the air has its whole daylight glow.
constexpr float AIR_DARK = 15, AIR_BRIGHT = 5;
constexpr PropertyId EARTH_COLOR = "_EarthColor", REFLECT_COLOR = "_ReflectColor", AMBIENT_SHARE = "_AmbientShare";

Vector4 Scaled(Vector4 colour, float by) {
    return {colour.x * by, colour.y * by, colour.z * by, colour.w};
}

} // namespace

float EarthShadow::Sunlight(Vector3 toSun) const {
    const float sine = toSun.Normalized().y;
    if (sine >= 0)
        return 1;
    // The ray towards the Sun passes nearest the Earth's middle at this height over the ground.
    const float grazing = (EARTH_RADIUS + height) * std::sqrt(std::max(0.0f, 1 - sine * sine)) - EARTH_RADIUS;
    return Mathf::SmoothStep(0, 1, Mathf::InverseLerp(SUN_GONE, SUN_WHOLE, grazing));
}

float EarthShadow::LitShare(float sine) const {
    const float at = (std::asin(std::clamp(sine, -1.0f, 1.0f)) * Mathf::RAD_TO_DEG + 90);
    const int low = std::clamp(int(at), 0, int(_shares.size()) - 2);
    return Mathf::Lerp(_shares[std::size_t(low)], _shares[std::size_t(low) + 1], at - float(low));
}

float EarthShadow::EarthLight(Vector3 toSun) const {
    return _startShare > 0 ? Mathf::Clamp01(LitShare(toSun.Normalized().y) / _startShare) : 0;
}

float EarthShadow::AirGlow(Vector3 toSun) const {
    const float limb = -std::acos(EARTH_RADIUS / (EARTH_RADIUS + height)) * Mathf::RAD_TO_DEG;
    const float degrees = std::asin(std::clamp(toSun.Normalized().y, -1.0f, 1.0f)) * Mathf::RAD_TO_DEG;
    return Mathf::Lerp(nightGlow, 1,
                       Mathf::SmoothStep(0, 1, Mathf::InverseLerp(limb - AIR_DARK, limb + AIR_BRIGHT, degrees)));
}

void EarthShadow::Start() {
    _light = Object().GetComponent<Light>();
    if (_light)
        _sunColor = _light->color;
    for (const MaterialPtr& material : earthLit)
        _earthColors.emplace_back(material->GetVector(EARTH_COLOR), material->GetVector(REFLECT_COLOR));
    if (air)
        _airColor = air->GetColor();
    if (ground)
        _groundAmbient = ground->HasProperty(AMBIENT_SHARE) ? ground->GetFloat(AMBIENT_SHARE) : 1;
    // The Earth below, seen from the craft out to its limb, in rings round the nadir, each direction weighted as it
    // lights a face that looks straight down; the Sun in the plane of X and Y (the share does not hang on its bearing).
    const float distance = EARTH_RADIUS + height, reach = std::asin(EARTH_RADIUS / distance);
    constexpr int RINGS = 32, BEARINGS = 48;
    for (std::size_t degree = 0; degree < _shares.size(); ++degree) {
        const float elevation = (float(degree) - 90) * Mathf::DEG_TO_RAD;
        const Vector3 sun{std::cos(elevation), std::sin(elevation), 0};
        float lit = 0, whole = 0;
        for (int ring = 0; ring < RINGS; ++ring) {
            const float off = (float(ring) + 0.5f) / RINGS * reach;
            const float weight = std::cos(off) * std::sin(off);
            // How far the ray runs to the ground.
            const float run = distance * std::cos(off) -
                              std::sqrt(std::max(0.0f, EARTH_RADIUS * EARTH_RADIUS -
                                                           distance * distance * std::sin(off) * std::sin(off)));
            for (int bearing = 0; bearing < BEARINGS; ++bearing) {
                const float turn = (float(bearing) + 0.5f) / BEARINGS * 2 * Mathf::PI;
                const Vector3 ray{std::sin(off) * std::cos(turn), -std::cos(off), std::sin(off) * std::sin(turn)};
                const Vector3 ground = (Vector3{0, distance, 0} + ray * run) / EARTH_RADIUS;
                lit += weight * Mathf::Clamp01(Vector3::Dot(ground, sun) / FULLY_LIT);
                whole += weight;
            }
        }
        _shares[degree] = lit / whole;
    }
    _startShare = LitShare(-Object().Forward().y);
    _started = true;
    LateUpdate();
}

void EarthShadow::LateUpdate() {
    if (!_started)
        return;
    const Vector3 toSun = -Object().Forward();
    Apply(Sunlight(toSun), EarthLight(toSun), AirGlow(toSun));
}

void EarthShadow::OnDestroy() {
    // The materials may be the bundle's, kept for the next time the scene opens.
    if (_started)
        Apply(1, 1, 1);
}

void EarthShadow::Apply(float sunlight, float earthLight, float glow) {
    // The air takes the blue out of the light it lets through first, then the green.
    if (_light)
        _light->color = {_sunColor.r * sunlight, _sunColor.g * std::pow(sunlight, 1.5f),
                         _sunColor.b * std::pow(sunlight, 2.5f), _sunColor.a};
    for (std::size_t i = 0; i < earthLit.size(); ++i) {
        const auto& [earth, mirror] = _earthColors[i];
        if (earthLit[i]->HasProperty(EARTH_COLOR))
            earthLit[i]->SetVector(EARTH_COLOR, Scaled(earth, earthLight));
        if (earthLit[i]->HasProperty(REFLECT_COLOR))
            earthLit[i]->SetVector(REFLECT_COLOR, Scaled(mirror, earthLight));
    }
    if (air)
        air->SetColor({_airColor.r * glow, _airColor.g * glow, _airColor.b * glow, _airColor.a});
    if (ground)
        ground->SetFloat(AMBIENT_SHARE, _groundAmbient * Mathf::Lerp(NIGHT_GROUND, 1, earthLight));
}

} // namespace Orvane
