/// A planet or the Sun on a movie's or a 3D scene's stage, without the solar system's body model: no orbit, no clock
/// and no body maths. It is made of the same parts as the scene's bodies (the globe with its mesh levels and textures
/// by size, the halo, the rings, the Earth's scattering atmosphere and tiled close-up, the Sun's glows and
/// prominences) and dresses them itself every frame from its camera and its light. Its object's scale is the body's
/// radius in stage units; its rotation is the body's tilt. Main thread only.
#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/graphics/camera.h"
#include "scene/bodies/parts/body_close_up.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/bodies/parts/scattering_atmosphere.h"
#include "scene/bodies/parts/sun_prominences.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Skyloom {

class BodyHalo;
class BodyRings;

class PlanetFake final : public Engine::Component, private ICloseUpBody {
public:
    /// How the stage wants the body; what is left out is the solar system's own look of it.
    struct Settings {
        /// A natural body of the solar system: "Earth", "Sun".
        std::string body;
        /// The light source, whose position lights the surface.
        Engine::Handle<Engine::SceneObject> sun;
        /// The camera that views it; movie scripts that switch cameras hand it on.
        Engine::Handle<Engine::Camera> mainCamera;
        /// Degrees a second about the body's axis; 0 leaves the globe as the stage turns it.
        float rotateSpeed = 1;
        /// Cloud-map widths a second.
        float cloudsRotateSpeed = 1.2f;
        std::optional<Engine::Color> planetColor, atmosphereColor, cloudsColor;
        /// Light added to the night side, so that a globe seen from there keeps its shape.
        std::optional<Engine::Color> nightGlow;
        /// The textures' base name and the surface shader, where they differ from the body's.
        std::string textureBaseName, surfaceShader;
        /// The Earth's scattering atmosphere, where the device draws it.
        bool hasAtmosphere = true;
        /// The Sun's prominences and glows.
        bool hasProtos = true;
        /// The Earth's tiled surface when its pack is installed.
        bool useHiSurface = true;
        /// The stage means the window's edge to cut the body's disc; it is drawn as any other.
        bool cropped = false;
        /// Up to two objects whose shadows fall on the body while they are shown, each a sphere of its scale's
        /// radius, drawn as the solar system's bodies draw eclipses; `sun`'s scale is the Sun's radius.
        std::vector<Engine::Handle<Engine::SceneObject>> shadowCasters;
        /// The seconds on which the globe and its clouds turn, the Sun's glows pulse and its prominences rise: a
        /// movie's clock, so that a paused movie is a still picture and a seek shows the turn of that moment. Without
        /// one, the frames' clock from the body's first frame.
        std::function<double()> clock;
    };

    /// Throws for a body that the solar system lacks.
    explicit PlanetFake(Settings settings);
    ~PlanetFake() override;

    const Settings& GetSettings() const { return _settings; }
    Engine::Camera* MainCamera() const { return _settings.mainCamera.Get(); }
    /// Takes effect in the next frame, also for the atmosphere and the tiles.
    void SetMainCamera(Engine::Camera* camera);
    /// Builds the globe with its halo and rings and asks for its smallest maps, before the body is first shown. A
    /// stage prepares every body as it is built, so that those maps have mostly loaded by the time a body comes in
    /// or a seek brings it; its first frame reads at once any that have not, so that it is never drawn grey while
    /// the maps of its size load. Again, it does nothing.
    void Prepare();

    /// How bright the sunlit part is drawn, 1 as the solar system's scene draws it: a movie's young crescent is
    /// exposed for as a photograph of it is. Takes effect in the next frame.
    void SetExposure(float exposure) { _exposure = exposure; }
    float Exposure() const { return _exposure; }

    /// The body's radius over half the view's height, as of the last frame.
    float ScreenSize() const { return _screenSize; }
    /// The mesh level in use; -1 before the first frame.
    int LodIndex() const;
    BodySurface* Surface() const { return _surface.Get(); }
    /// Whether the tiled surface has been made, and whether it is switched on.
    bool HiSurfExists() const { return _closeUp && _closeUp->HiSurface(); }
    bool HiSurfActive() const { return _closeUp && _closeUp->HiSurfActive(); }
    /// The mesh level for a screen size: 0 below 0.05, then 1, 2 and from 0.25 on 3, within `levels`.
    static int LodIndexFor(float screenSize, int levels);

private:
    void Start() override;
    void LateUpdate() override;

    void Dress(Engine::Camera& camera);
    void PlaceGlows(Engine::Vector3 eye, float distance, float radius);
    /// The shadows of the casters that are shown, in the surface's axes and the body's radii.
    SunShadows ShadowsOn(const Engine::SceneObject& surface, Engine::Vector3 sun, float radius) const;

    std::string_view BodyName() const override { return _settings.body; }
    const BodySurface& Globe() const override { return *_surface; }
    Engine::SceneObject& TilesParent() const override { return const_cast<PlanetFake*>(this)->Object(); }
    Engine::Camera& ViewCamera() const override { return *_settings.mainCamera; }
    float DiscScreenSize() const override { return _screenSize; }
    float CameraDistanceInRadii() const override { return _distanceInRadii; }
    bool IsViewed() const override { return true; }

    Settings _settings;
    /// The body's own look, before the stage's settings.
    SurfaceLook _look;
    Engine::Color _planetColor, _atmosphereColor;
    /// In Earth radii, which the rings' mesh is modelled in.
    float _realRadius = 1;
    float _exposure = 1;
    std::string _shape;

    Engine::Handle<BodySurface> _surface;
    Engine::Handle<BodyHalo> _halo;
    Engine::Handle<BodyRings> _rings;
    Engine::Handle<Engine::SceneObject> _glow1, _glow2;
    std::optional<SunProminences> _prominences;
    std::unique_ptr<ScatteringAtmosphere> _atmosphere;
    std::optional<BodyCloseUp> _closeUp;
    /// The camera that the atmosphere was last lit for.
    Engine::Handle<Engine::Camera> _atmosphereCamera;

    /// Seconds of the body's clock, as of this frame.
    float _elapsed = 0;
    /// How far it went since the last frame, never back.
    float _step = 0;
    float _screenSize = 0;
    float _distanceInRadii = 0;
    /// How far the Sun is a close view of its limb, from 0 to 1, by the disc's radius in pixels.
    float _limbView = 0;
};

} // namespace Orvane::Skyloom
