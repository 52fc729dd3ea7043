/// Puts the tiled high-resolution surface in the place of a globe while that fills the screen. The tiles are made
/// when they are first wanted, and the globe stays until they are ready.
#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector.h"
#include "loading/tiles/sun_shadows.h"

#include <string>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Orvane {
class Obj6;
}

namespace Orvane::Skyloom {

class BodySurface;

/// What the close-up needs of the body whose globe it stands in for: the solar system's bodies and the stages'
/// stand-alone body visuals both give it. As of the frame's placing.
class ICloseUpBody {
public:
    /// The name of the packs and of the tiles: "Earth".
    virtual std::string_view BodyName() const = 0;
    virtual const BodySurface& Globe() const = 0;
    /// Where the tiles hang, beside the globe: scaled, like it, to the body's radius.
    virtual Engine::SceneObject& TilesParent() const = 0;
    virtual Engine::Camera& ViewCamera() const = 0;
    /// The disc's size on screen, as the mesh levels measure it.
    virtual float DiscScreenSize() const = 0;
    /// From the body's centre, in its radii.
    virtual float CameraDistanceInRadii() const = 0;
    /// A body that is only passing by gets coarser tiles while the clock runs.
    virtual bool IsViewed() const = 0;

protected:
    ~ICloseUpBody() = default;
};

class BodyCloseUp {
public:
    /// The screen size from which the tiles are used.
    static constexpr float HI_SURFACE_LOD = 0.9f;
    /// In radii.
    static constexpr float MIN_CAMERA_DISTANCE = 1.3f;

    /// Whether there are packs for this body, and the device can show them.
    static bool HiSurfExists(std::string_view bodyName);

    explicit BodyCloseUp(const ICloseUpBody& body) : _body(body) {}

    /// `globeShown` is false while the body is hidden or cut open.
    void UpdateVisibility(bool globeShown);
    void SetAnaglyph(bool anaglyph);
    /// Once a frame, when the camera stands. `light` is the unit vector to the Sun in the globe's axes, `shadows` are
    /// in the same axes, and `cloudsOffset` is in turns.
    void Dress(Engine::Vector3 light, const SunShadows& shadows, float cloudsOffset, bool clockRuns);

    /// Null until the tiles have been wanted.
    Obj6* HiSurface() const;
    bool HiSurfActive() const { return _active; }
    /// Whether the tiles are drawn instead of the globe.
    bool IsShown() const { return _shown; }

private:
    void HiSurfaceConstruct(const std::string& path);

    const ICloseUpBody& _body;
    Engine::Handle<Obj6> _hiSurface;
    int _cloudsLayer = -1;
    bool _anaglyph = false;
    bool _wanted = false, _active = false, _shown = false;
};

} // namespace Orvane::Skyloom
