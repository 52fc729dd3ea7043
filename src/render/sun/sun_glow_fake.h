/// A cheap glow around the Sun, or the selected star: two textured quads between the camera and the star, sized to
/// cover its disc, the second wobbling slowly over the first. It is the only glow where high-performance stars are not
/// allowed; elsewhere it draws only in the anaglyph mode, where the surface effect is off, and then each quad has a
/// right-eye copy.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

namespace Orvane {

class IStarView;

class SunGlowFake final : public Engine::Component {
public:
    /// Of the quads, as fractions of the star's radius.
    static constexpr float GLOW1_RADIUS = 0.915f, GLOW2_RADIUS = 0.91f, SHIFT = 0.4f;

    Engine::SceneObject* glow1Object() const { return _glow1; }
    Engine::SceneObject* glow2Object() const { return _glow2; }
    Engine::SceneObject* glow1ObjectR() const { return _glow1R; }
    Engine::SceneObject* glow2ObjectR() const { return _glow2R; }

    /// Makes the quads on first use, and adds or removes the right-eye copies to suit the display mode.
    void UpdateObject();
    /// Puts a quad `shift` nearer to the camera than the rim of a sphere, and as large as the rim seen from there.
    static void PlaceObjectBeforeCamera(Engine::SceneObject& object, float radius, float shift,
                                        Engine::Vector3 cameraPosition, float cameraDistance,
                                        Engine::Vector3 targetPosition);

    /// The two quad templates and the glow's materials.
    static void RegisterTemplates();

private:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void SetActive(bool active) const;
    void PlacePair(Engine::SceneObject& first, Engine::SceneObject& second, const Engine::Camera& camera,
                   const IStarView& star) const;

    Engine::Handle<Engine::SceneObject> _glow1, _glow2, _glow1R, _glow2R;
    Engine::ShaderPtr _glowShader;
    bool _started = false;
};

} // namespace Orvane
