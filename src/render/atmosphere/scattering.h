/// The real-time scattering of the Earth's atmosphere after O'Neil ("Accurate atmospheric scattering", GPU Gems 2,
/// 2005): a shell a little larger than the planet draws the sky seen from space, and the ground gets the matching
/// light. These components feed the two shaders their values once a frame; the shaders do the scattering. Both sit
/// in the template "RealAtmosphere", on its children "AtmFromSpace" and "GroundFromSpace".
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/renderer.h"
#include "render/atmosphere/changed_uniforms.h"

namespace Orvane {

/// What the shell and the ground share. Lengths are scene units, wavelengths micrometres.
class Scattering : public Engine::Component {
public:
    Engine::Color waveLength{0.65f, 0.57f, 0.475f, 1};
    /// The Sun's brightness.
    float ESun = 12;
    /// Rayleigh and Mie scattering constants.
    float Kr = 0.0025f, Km = 0.0015f;
    /// The height, in parts of the atmosphere's thickness, at which its average density is found.
    float scaleDepth = 0.25f;
    /// The Mie asymmetry factor; only the shell uses it.
    float g = -0.95f;
    /// The atmosphere's outer radius over the ground's.
    float heightCoef = 1.03f;
    /// Kept with the settings; the shaders take two samples.
    float samples = 2;
    /// Found at start when left empty: the scene's main camera, its "SunLight", and the renderer here.
    Engine::Handle<Engine::SceneObject> mainCamera, mainLight;
    Engine::Handle<Engine::Renderer> thisRenderer;

    float OuterRadius() const { return _outerRadius; }
    float InnerRadius() const { return _innerRadius; }
    float ScaleFactor() const { return _scale; }
    float ScaleOverScaleDepth() const { return _scaleOverScaleDepth; }
    float CameraHeight2() const { return _cameraHeight2; }
    const ChangedUniforms& Uniforms() const { return _uniforms; }

    /// Finds what was left empty, and writes this frame's values.
    void Refresh();

protected:
    void Start() override;
    void LateUpdate() override { Refresh(); }
    virtual void Write(Engine::Material& material, float worldScale) = 0;

    /// From the object's centre to its light, in its own axes; w is 0.
    Engine::Vector4 LightDirection() const;
    void Derive(float outerRadius, float innerRadius);
    Engine::Vector3 InverseWaveLength4() const;

    ChangedUniforms _uniforms;
    float _outerRadius = 0, _innerRadius = 0, _outerRadius2 = 0, _scale = 0, _scaleOverScaleDepth = 0;
    float _cameraHeight2 = 0, _krESun = 0, _kmESun = 0, _kr4PI = 0, _km4PI = 0;
};

/// The shell: the sky as seen from space. It keeps no rotation of its own, so its axes are the world's.
class AtmosphereFromSpace final : public Scattering {
public:
    AtmosphereFromSpace() {
        waveLength.a = 0.5f;
        ESun = 15;
    }

    float G2() const { return _g2; }

private:
    void Write(Engine::Material& material, float worldScale) override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AtmosphereFromSpace>(*this); }

    float _g2 = 0;
};

/// Whether everything `camera` sees lies on a sphere in front of it: each corner of its view meets the sphere, which
/// then holds the whole view, and no part of its near plane reaches into it. Perspective views only.
bool SeesOnlySphere(const Engine::Camera& camera, Engine::Vector3 centre, float radius);

/// Draws the shell's far half, which the ground hides wherever it lies in front: so a camera that sees nothing but the
/// ground is spared the scattering of every pixel under it.
class AtmosphereShell final : public Engine::MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

private:
    void Draw(const Engine::Camera& camera, const Engine::Material& material, int index) override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AtmosphereShell>(*this); }
};

/// The ground seen from space through the atmosphere.
class GroundFromSpace final : public Scattering {
private:
    void Write(Engine::Material& material, float worldScale) override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GroundFromSpace>(*this); }
};

} // namespace Orvane
