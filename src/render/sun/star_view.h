/// What the Sun's effects read of a star and of the scene that shows it. The scene implements both; the effects never
/// change what they read.
#pragma once

#include "engine/graphics/camera.h"

#include <optional>

namespace Orvane {

/// A star as the scene last placed it. Lengths are scene units.
class IStarView {
public:
    /// The globe; null for a body without one.
    virtual Engine::SceneObject* SurfaceTransform() const = 0;
    virtual Engine::Color TargetColor() const = 0;
    virtual Engine::Vector3 LastPosition() const = 0;
    virtual float Radius() const = 0;
    /// The diameter of its disc over the shorter side of the screen.
    virtual float PlanetScreenSize() const = 0;
    virtual bool IsStar() const = 0;

protected:
    ~IStarView() = default;
};

/// The scene as the glow and the flares see it.
class IStarScene {
public:
    /// The live scene, or null.
    static IStarScene* Current();
    /// Null clears it; a scene clears itself as it goes.
    static void SetCurrent(IStarScene* scene);

    virtual const IStarView* Sun() const = 0;
    virtual const IStarView* Selected() const = 0;
    virtual Engine::Camera& MainCamera() const = 0;
    virtual Engine::Camera& HudCamera() const = 0;
    /// The eyes of the main camera in stereo TV; null otherwise.
    virtual Engine::Camera* EyeCamera(bool left) const = 0;
    /// The eyes of the anaglyph; null otherwise.
    virtual Engine::Camera* AnaglyphEye(bool left) const = 0;
    /// Whether the user is in one of the two steady views, where prominences rise.
    virtual bool PlanetModeOn() const = 0;
    /// How much of the Sun is seen from `camera` past the bodies before it, 0 to 1; `flareStart` becomes the point
    /// where a flare should start when a body hides part of the disc.
    virtual float SunVisibility(Engine::Vector3 toSun, Engine::Vector3 camera, float distance, float sunRadius,
                                Engine::Vector3& flareStart) const = 0;

protected:
    ~IStarScene() = default;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeStarViewParts();

} // namespace Orvane
