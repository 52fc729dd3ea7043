/// One solar prominence: a glowing sprite that rises at a random point of a star's surface, grows, turns and fades
/// within three to five seconds. The turning kind swells to full size at mid-life and shrinks away; the still kind
/// grows while it fades. In the anaglyph mode its second sprite draws it for the right eye.
#pragma once

#include "engine/base/random.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"
#include "render/const_sprite.h"

#include <array>
#include <string_view>

namespace Orvane {

class ProtoStorage;

class Protuberance final : public Engine::Component {
public:
    /// The turning and the still kind.
    static constexpr std::string_view TURNING_MATERIAL = "Materials/Protuberance1";
    static constexpr std::string_view STILL_MATERIAL = "Materials/Protuberance2";

    /// Seconds.
    float lifeTime = 4, life = 0;
    float targetScale = 0, currentScale = 0;
    Engine::Color clr = Engine::Color::White();
    /// Degrees: where it starts, and how far it turns over its life; 0 for the still kind.
    float angleStart = 0, angleSpeed = 0;
    Engine::Quaternion q;
    Engine::Handle<ConstSprite> spMain, spAnaglyph;
    Engine::Handle<ProtoStorage> protoStorage;

    /// Whether its life follows a clock of its owner's, who sets it with `ShowAt`, rather than the frames'.
    bool clocked = false;

    bool IsStill() const { return angleSpeed == 0; }

    /// Starts a life with this colour under `parent`, whose layer it takes; its size, place, kind and length are
    /// drawn from `random`.
    void Activate(Engine::Color color, Engine::SceneObject& parent, Engine::Random& random = Engine::Random::Shared());
    /// Shows it `seconds` into its life, as a clocked prominence's owner does each frame; past its life, it ends.
    void ShowAt(float seconds);
    /// Ends the life, and goes back to the pool.
    void Deactivate();
    /// Makes the sprites' copies of both materials and their quads, so that no life allocates: a life then only
    /// hands the sprites the copies of its kind and rewrites their quads in place.
    void Prepare();

    /// The template "Protuberance" (this component with the sprites "Main" and "Anaglyph"), and the materials.
    static void RegisterTemplates();

private:
    void Start() override;
    void Update() override;

    void Step(float seconds);
    void CopyMaterial(std::string_view name);
    void UseMaterial(std::string_view name);

    bool _anaglyphModeOn = false;
    /// The material in use, one of the two above.
    std::string_view _materialName;
    /// The main and the anaglyph sprite's own copies of each material, made at its first use, so that a pool
    /// member comes back to life without copying one again.
    std::array<std::array<Engine::MaterialPtr, 2>, 2> _copies;
    /// So that a pool member started before its first frame is not put away by Start.
    bool _lifeStarted = false;
};

} // namespace Orvane
