/// The Earth's shadow on a craft in orbit, as the Sun goes round it: set on the Sun's object, which turns, it keeps
/// the Earth below (along the world's −Y) between the Sun and the craft once the Sun sinks past the Earth's limb. The
/// sunlight reddens and fades as the Sun passes down through the air over the limb, in some tens of seconds, and comes
/// back the same way at sunrise; the Earth's light on the craft goes with the share of the Earth below that the Sun
/// lights; and the air over the limb dims to a faint glow through the night, brightening towards the sunrise. It sets
/// only its light's colour and a few of its materials' values, each frame.
#pragma once

#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"

#include <array>
#include <vector>

namespace Orvane {

class EarthShadow final : public Engine::Component {
public:
    static constexpr float EARTH_RADIUS = 6371;

    /// The craft's height over the ground, in kilometres.
    float height = 500;
    /// Materials lit by the sunlit Earth below: their "_EarthColor" and "_ReflectColor", as made for the Sun of the
    /// start, go with the share of the Earth below that is lit.
    std::vector<Engine::MaterialPtr> earthLit;
    /// The air over the limb, whose "_Color" dims at night.
    Engine::MaterialPtr air;
    /// The Earth below, whose share of the scene's even light ("_AmbientShare"), which fills the craft's shade, goes
    /// with the share of it that the Sun lights, down to `NIGHT_GROUND`: the night side of the Earth is dark, and the
    /// Sun's own light draws the line between day and night on it.
    Engine::MaterialPtr ground;
    static constexpr float NIGHT_GROUND = 0.12f;
    /// How bright the air's glow stays in the depth of the night, of its daylight's.
    float nightGlow = 0.1f;

    /// How much of the Sun's light reaches the craft, 0 to 1, when the Sun lies towards `toSun` (in the world).
    float Sunlight(Engine::Vector3 toSun) const;
    /// The share of the Earth's light on the craft that it had at the start, 0 to 1: none when the Earth below is
    /// dark, all when as much of it is lit as at the start or more.
    float EarthLight(Engine::Vector3 toSun) const;
    /// The air's glow over the limb, of its daylight's.
    float AirGlow(Engine::Vector3 toSun) const;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Apply(float sunlight, float earthLight, float glow);

    /// The lit share of the Earth below, weighted as it lights a face turned to it, for the Sun's height over the
    /// craft's horizontal from −90 to 90 degrees, a degree apart.
    float LitShare(float sine) const;

    Engine::Light* _light = nullptr;
    Engine::Color _sunColor;
    std::vector<std::pair<Engine::Vector4, Engine::Vector4>> _earthColors;
    Engine::Color _airColor;
    float _groundAmbient = 1;
    std::array<float, 181> _shares{};
    float _startShare = 1;
    bool _started = false;
};

} // namespace Orvane
