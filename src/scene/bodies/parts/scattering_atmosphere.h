/// The Earth's scattering atmosphere: the template "RealAtmosphere" under the tilt object, whose ground follows the
/// globe's mesh and shows while the globe does. While it exists the body's halo stays hidden.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "loading/tiles/sun_shadows.h"

namespace Orvane::Skyloom {

class ScatteringAtmosphere {
public:
    /// Null when the template is missing. The shell and the ground are lit for the view from `camera`.
    static std::unique_ptr<ScatteringAtmosphere> Create(Engine::SceneObject& tilt, Engine::SceneObject& camera);
    ~ScatteringAtmosphere();
    ScatteringAtmosphere(const ScatteringAtmosphere&) = delete;
    ScatteringAtmosphere& operator=(const ScatteringAtmosphere&) = delete;

    /// Lights the shell and the ground for the view from `camera`, and from `light` where one is given rather than the
    /// scene's "SunLight".
    void SetView(Engine::SceneObject& camera, Engine::SceneObject* light);
    /// Once a frame while the globe is placed; the screen size and the shadows are the globe's.
    void Follow(const Engine::MeshRenderer& globe, float screenSize, const SunShadows& shadows);
    Engine::SceneObject* Group() const { return _group; }

private:
    explicit ScatteringAtmosphere(Engine::SceneObject& group);

    Engine::Handle<Engine::SceneObject> _group;
    Engine::Handle<Engine::MeshRenderer> _ground;
    float _strength = -1;
};

} // namespace Orvane::Skyloom
