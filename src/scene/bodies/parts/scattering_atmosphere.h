/// The Earth's scattering atmosphere: the template "RealAtmosphere" under the tilt object. The globe's shader draws the
/// ground's light, with its keyword AIR, while the globe shows. While it exists the body's halo stays hidden.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "render/atmosphere/scattering.h"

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
    /// Once a frame while the globe is placed; the screen size is the globe's. The ground's light shows while the
    /// component GroundFromSpace is enabled.
    void Follow(Engine::MeshRenderer& globe, float screenSize);
    Engine::SceneObject* Group() const { return _group; }

private:
    explicit ScatteringAtmosphere(Engine::SceneObject& group);

    Engine::Handle<Engine::SceneObject> _group;
    Engine::Handle<Scattering> _ground;
    Engine::Handle<Engine::MeshRenderer> _globe;
};

} // namespace Orvane::Skyloom
