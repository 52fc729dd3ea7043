/// The scene's side of the Sun's effects. It shows the effects the scene (IStarScene), chooses once a frame which star
/// the surface effect shows, feeds that effect on the main camera and on the stereo eyes, and switches the cheap glow
/// with the display mode.
#pragma once

#include "engine/base/event.h"
#include "render/sun/star_view.h"

namespace Orvane {
class SunGlowFake;
class SunSurfaceEffect;
} // namespace Orvane

namespace Orvane::Skyloom {

class BodyTree;
class IBodyContext;

class SunEffects final : public IStarScene {
public:
    /// The Sun's glow shows from this screen size on.
    static constexpr float MIN_SUN_SCREEN_SIZE = 0.025f;

    /// The Sun is the first of `bodies`; the rest comes from what the bodies see of the scene.
    SunEffects(const IBodyContext& scene, const BodyTree& bodies) : _scene(scene), _bodies(bodies) {}
    SunEffects(const SunEffects&) = delete;
    SunEffects& operator=(const SunEffects&) = delete;

    /// While the scene is enabled.
    void Connect();
    void Disconnect();
    /// Once a frame, once the bodies and the camera are placed, and after each change of the display mode.
    void UpdateSunEffect();

    const IStarView* Sun() const override;
    const IStarView* Selected() const override;
    Engine::Camera& MainCamera() const override;
    Engine::Camera& HudCamera() const override;
    Engine::Camera* EyeCamera(bool left) const override;
    Engine::Camera* AnaglyphEye(bool left) const override;
    bool PlanetModeOn() const override;
    float SunVisibility(Engine::Vector3 toSun, Engine::Vector3 camera, float distance, float sunRadius,
                        Engine::Vector3& flareStart) const override;

private:
    void OnDisplayModeChanged();
    void EnableSurfaceEffects(bool enabled);
    void FeedSurfaceEffects(Engine::SceneObject* surface, Engine::Color main, Engine::Color glow, bool blur);
    /// Calls `visit` with the effect of the main camera and those of the eyes, which get one copied from it.
    void ForEachSurfaceEffect(const std::function<void(SunSurfaceEffect&)>& visit) const;

    const IBodyContext& _scene;
    const BodyTree& _bodies;
    Engine::Connection _active, _changed, _displayMode;
};

} // namespace Orvane::Skyloom
