/// The glow around the bright parts of a camera's picture (a star's surface) and, when asked, light shafts from the
/// star, blended over what the camera has just drawn. The camera rig switches it on and off and feeds it the star
/// through SunEffectManager.
///
/// A mask of what may glow is drawn by a hidden second camera with `maskShader`, which draws the materials tagged
/// "RenderType" as it is, and everything else opaque black so that bodies in front still hide the star. The glow is
/// that mask reduced, tinted and blurred; the shafts are it blurred towards the star. Everything is sized to the
/// camera's own rectangle and blended into it, so one eye of a side-by-side pair keeps to its half of the picture.
#pragma once

#include "engine/graphics/camera.h"

namespace Orvane {

/// The settings, which the camera rig copies from one camera's effect to another's.
struct SunSurfaceSettings {
    /// The mask is the camera's pixel size divided by this.
    float downsample = 1;
    /// Clamped to 0..30 at each run.
    int blurIterations = 3;
    float blurSpread = 0.3f;
    /// The blur textures are the mask's size divided by this.
    int bloorQuality = 4;
    /// Bytes (255, 173, 82, 80) / 255.
    Engine::Color glowTint{1, 0.6784314f, 0.32156864f, 0.3137255f};
    Engine::ShaderPtr maskShader, screenBlendShader, blurShader, downsampleShader, sunShaftsShader;
    /// The star's globe: where the shafts start.
    Engine::Handle<Engine::SceneObject> sunTransform;
    int radialBlurIterations = 2;
    Engine::Color sunColor = Engine::Color::White();
    float sunShaftBlurRadius = 2.5f;
    float sunShaftIntensity = 1.15f;
    /// How far from the star the shafts reach, in viewport units.
    float maxRadius = 0.75f;
    bool enableBlur = true;
    bool enableShaft = false;
};

class SunSurfaceEffect final : public Engine::Component, public Engine::CameraHooks, public SunSurfaceSettings {
public:
    SunSurfaceEffect() = default;
    /// Takes the settings only: each effect makes its own camera and materials.
    SunSurfaceEffect(const SunSurfaceEffect& other) : Engine::Component(other), SunSurfaceSettings(other) {}

    /// The names of the shaders that the scenes give it.
    void UseDefaultShaders();

    /// The hidden camera that draws the mask; null until the first run and after the effect is disabled.
    Engine::Camera* ShaderCamera() const { return _shaderCamera; }

private:
    void OnPostRender(Engine::Camera& camera) override;
    void OnDisable() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SunSurfaceEffect>(*this); }

    void MakeMaterials();
    /// The pixels of the target that the glow can reach; none when that cannot be told.
    std::optional<Engine::Rect> GlowArea(const Engine::Camera& camera) const;
    void DrawMask(const Engine::Camera& camera, const Engine::RenderTexturePtr& mask);
    /// Answers the texture written last.
    Engine::RenderTexturePtr Blur(const Engine::RenderTexturePtr& mask, const Engine::RenderTexturePtr& a,
                                  const Engine::RenderTexturePtr& b);
    /// Answers B, which holds them.
    Engine::RenderTexturePtr Shafts(const Engine::Camera& camera, const Engine::RenderTexturePtr& mask,
                                    const Engine::RenderTexturePtr& a, const Engine::RenderTexturePtr& b);

    Engine::Handle<Engine::Camera> _shaderCamera;
    Engine::MaterialPtr _screenBlend, _blur, _downsample, _shafts;
};

} // namespace Orvane
