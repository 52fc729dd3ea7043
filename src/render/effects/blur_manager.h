/// Blurs given rectangles of the scene's picture after its camera has rendered: it copies the unblurred picture
/// (screenTexture) to the camera's target, and draws over each rectangle a blurred and tinted copy of that part.
/// Each rectangle keeps its own blur, which an owner that clears needRedraw gets pasted again while the rectangles
/// stay as they were. Two events let an owner decide when blurring begins and ends. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "render/effects/blur_effect.h"

namespace Orvane {

class BlurManager final : public Engine::Component, public Engine::CameraHooks {
public:
    /// Pixels of the picture from its top left, y downwards; intensity is the blurred copy's alpha.
    struct BluredRect {
        float x = 0, y = 0, width = 0, height = 0;
        float intensity = 1;

        bool operator==(const BluredRect&) const = default;
    };
    enum class BlurType { StandardGauss = 0, SgxGauss = 1, SimpleBlur = 2 };
    using BlurManagerDelegate = Engine::Event<BlurManager&>;

    BlurManagerDelegate onBeginBlur, onEndBlur;

    Engine::ShaderPtr blurShader = Engine::Shader::Find("Effects/Blur");
    /// Draws a texture tinted by the material's colour, blended by its alpha.
    Engine::ShaderPtr screenShader = Engine::Shader::Find("Unlit/Transparent");
    BlurType blurType = BlurType::SgxGauss;
    int blurIterations = 3;
    /// A plain divisor of the working size.
    int downsample = 2;
    /// Pixels; each rectangle is blurred with a margin of twice this.
    float blurSize = 3;
    float blurSpread = 0.6f;
    bool needRedraw = true;
    /// The unblurred picture of the scene.
    Engine::RenderTexturePtr screenTexture;
    bool begin = false;
    /// While an owner holds the manager, new rectangles are ignored and nothing is drawn.
    bool busy = false;

    const std::vector<BluredRect>& bluredRects() const { return _bluredRects; }
    void SetBluredRects(std::vector<BluredRect> rects);
    const Engine::MaterialPtr& blurMaterial();
    const Engine::MaterialPtr& screenMaterial();

    /// x, y, width and height to whole pixels, halves to the even neighbour.
    static BluredRect Rounded(const BluredRect& rect);
    bool CheckLastBlur(const std::vector<BluredRect>& rects) const;
    void DrawBlur();
    void DrawLastBlur();
    /// Blurs one rectangle of `source` into its own buffer and pastes it over the current target.
    void Blur(const Engine::RenderTexturePtr& source, std::size_t index, const BluredRect& blurRect, float intensity);
    void BlurLast(const Engine::RenderTexturePtr& source, std::size_t index, const BluredRect& blurRect,
                  float intensity);
    void FourTapCone(const Engine::RenderTexturePtr& source, const Engine::RenderTexturePtr& dest, int iteration);

private:
    void OnPostRender(Engine::Camera& camera) override;
    /// Pastes a buffer, without its margin, over the rectangle.
    void Paste(const Engine::RenderTexturePtr& source, const Engine::RenderTexturePtr& buffer,
               const BluredRect& rounded, float intensity);

    Engine::MaterialPtr _blurMaterial, _screenMaterial;
    std::vector<BluredRect> _bluredRects;
    /// What the kept buffers were made from: a copy, so that a change is seen whoever made it.
    std::optional<std::vector<BluredRect>> _lastBluredRects;
    std::vector<Engine::RenderTexturePtr> _buffers;
};

/// Tells its renderer's material, before each camera draws it, which part of the screen that camera covers
/// ("_ViewPort": x, y, width, height as fractions), so that its shader can find itself in the blurred picture.
class BluredInterfaceDynamicObject final : public Engine::Component {
private:
    void OnCreate() override;
};

} // namespace Orvane
