/*
 * Adds a star's glow and light shafts to the picture a camera has just drawn. OnPostRender leaves
 * early where nothing could be seen; otherwise it draws a mask through a second camera, blurs it
 * into the glow, spreads it radially into the shafts and blends the result over the viewport. Blur
 * and Shafts share two small textures, so the glow must be saved before Shafts overwrites them.
 * The materials and the second camera are made at first need and kept until OnDisable.
 */
#include "render/sun/sun_surface_effect.h"

#include "engine/graphics/graphics.h"
#include "render/sun/fisheye_view.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

constexpr int MAX_BLUR_ITERATIONS = 30;
/// The shafts' radius is in 1/768 of the picture.
constexpr float SHAFT_RADIUS_UNIT = 1.0f / 768;
// Pass numbers: the first three belong to the screen blend material, the last to the shafts'
// material.
constexpr int GLOW_ONLY = 1, SHAFTS_ONLY = 2, GLOW_AND_SHAFTS = 3, RADIAL_BLUR = 1;

// Rounds down, so 1001 pixels with a divisor of 2 give 500; a divisor of zero or less leaves the
// size as it is.
int Reduced(int pixels, float divisor) {
    return divisor > 0 ? Mathf::ToInt(std::floor(float(pixels) / divisor)) : pixels;
}

} // namespace

void SunSurfaceEffect::UseDefaultShaders() {
    maskShader = Shader::Find("Sun/Mask");
    screenBlendShader = Shader::Find("Sun/ScreenBlend");
    blurShader = Shader::Find("Sun/Blur");
    downsampleShader = Shader::Find("Sun/Downsample");
    sunShaftsShader = Shader::Find("Sun/Shafts");
}

// A material that exists is kept, so another shader assigned to one of these four fields takes
// effect only after OnDisable has dropped the materials.
void SunSurfaceEffect::MakeMaterials() {
    const auto make = [](MaterialPtr& material, const ShaderPtr& shader) {
        if (!material)
            material = Material::Create(shader);
    };
    make(_screenBlend, screenBlendShader);
    make(_blur, blurShader);
    make(_downsample, downsampleShader);
    make(_shafts, sunShaftsShader);
}

void SunSurfaceEffect::OnPostRender(Camera& camera) {
    // All five shaders are required, even when only the glow or only the shafts are switched on.
    if (!maskShader || !screenBlendShader || !blurShader || !downsampleShader || !sunShaftsShader)
        return;
    // With neither glow nor shafts nothing would be seen of the mask.
    if (!enableBlur && !enableShaft)
        return;
    // Nor of a glow that no pixel of the picture can show, as when the star is out of sight: then neither the mask
    // nor the blur is drawn, each of which makes a software driver wait for the pass before it.
    const std::optional<Rect> glowArea = enableShaft ? std::nullopt : GlowArea(camera);
    if (glowArea && (glowArea->width <= 0 || glowArea->height <= 0))
        return;
    MakeMaterials();
    const int width = Reduced(camera.PixelWidth(), downsample), height = Reduced(camera.PixelHeight(), downsample);
    const RenderTexturePtr mask = RenderTexture::GetTemporary(width, height, DepthBuffer::Bits24);
    DrawMask(camera, mask);

    const int quality = std::max(bloorQuality, 1);
    const RenderTexturePtr a = RenderTexture::GetTemporary(width / quality, height / quality);
    const RenderTexturePtr b = RenderTexture::GetTemporary(width / quality, height / quality);
    const RenderTexturePtr glow = enableBlur ? Blur(mask, a, b) : nullptr;
    _screenBlend->SetTexture("_DepthBuffer", mask);
    if (!enableShaft) {
        const Rect viewport = Graphics::Viewport();
        const Rect area = glowArea.value_or(viewport);
        // The source rectangle is the same area as fractions of the viewport, so the glow stays in
        // register. In a viewport of 1920 by 1080 at the origin, the area (480, 270, 960, 540)
        // reads (0.25, 0.25, 0.5, 0.5).
        if (area.width > 0 && area.height > 0)
            Graphics::DrawQuad(area, *_screenBlend, glow,
                               {(area.x - viewport.x) / viewport.width, (area.y - viewport.y) / viewport.height,
                                area.width / viewport.width, area.height / viewport.height},
                               GLOW_ONLY);
        // This branch returns before the clean-up at the end, so it has to let go of the mask
        // itself.
        _screenBlend->SetTexture("_DepthBuffer", nullptr);
        return;
    }
    // The glow moves aside, since the shafts reuse both textures.
    RenderTexturePtr kept;
    if (glow) {
        kept = RenderTexture::GetTemporary(glow->Width(), glow->Height());
        Graphics::Blit(glow, kept);
    }
    const RenderTexturePtr shafts = Shafts(camera, mask, a, b);
    if (kept)
        Graphics::DrawFullViewport(kept, *_screenBlend, GLOW_AND_SHAFTS);
    else
        Graphics::DrawFullViewport(shafts, *_screenBlend, SHAFTS_ONLY);
    // The temporaries go back to the pool.
    _screenBlend->SetTexture("_ColorBuffer", nullptr);
    _screenBlend->SetTexture("_DepthBuffer", nullptr);
}

// The part of the viewport the glow can reach, or nothing where the perspective formula below does
// not hold or the camera is inside the globe or has its centre behind it. The caller then draws
// the whole viewport. A rectangle without width or height means that the glow is out of the
// picture. For the disc: radius 1 at distance 2 spans 30 degrees, which in a 60-degree field of
// view and 1080 rows gives 540 pixels.
std::optional<Rect> SunSurfaceEffect::GlowArea(const Camera& camera) const {
    if (!sunTransform || camera.customProjection || camera.orthographic || Object().GetComponent<IFisheyeView>())
        return std::nullopt;
    const Vector3 centre = sunTransform->Position();
    const float radius = sunTransform->LossyScale().x;
    const float distance = Vector3::Distance(centre, camera.Object().Position());
    if (!(distance > radius) || camera.WorldToViewportPoint(centre).z <= 0)
        return std::nullopt;
    // The disc's radius in pixels, and as far again as the blur spreads, with room to spare.
    const float disc = std::tan(std::asin(radius / distance)) / std::tan(camera.fieldOfView * Mathf::DEG_TO_RAD / 2) *
                       float(camera.PixelHeight()) / 2;
    // The blur's offset in texels, times one more than its passes, times the picture's pixels per
    // texel. With blurSpread 0.5, 3 iterations, downsample 2 and quality 1 it is 2 * 4 * 2 = 16
    // pixels, widened below to 24.
    const float spread = (0.5f + blurSpread * float(blurIterations)) * float(blurIterations + 1) *
                         std::max(downsample, 1.0f) * float(std::max(bloorQuality, 1));
    const Vector2 place = camera.WorldToScreenPoint(centre).XY();
    const Rect around = Rect::Around(place, Vector2::One() * (2 * (disc + 1.5f * spread)));
    return around.Intersection(Graphics::Viewport());
}

void SunSurfaceEffect::DrawMask(const Camera& camera, const RenderTexturePtr& mask) {
    if (!_shaderCamera) {
        SceneObject& object = Object().AddChild("ShaderCamera");
        _shaderCamera = &object.AddComponent<Camera>();
        // Disabled, so that it draws only when DrawMask asks it to.
        _shaderCamera->SetEnabled(false);
    }
    Camera& shaderCamera = *_shaderCamera;
    // The copy comes first, since the settings below have to replace what it brings over.
    shaderCamera.CopyFrom(camera);
    shaderCamera.clearMode = ClearMode::SolidColor;
    shaderCamera.backgroundColor = Color::Clear();
    shaderCamera.target = mask;
    shaderCamera.viewport = {0, 0, 1, 1};
    // Takes the source camera's projection as it is, so that the mask lines up with the picture
    // although its target has another size.
    shaderCamera.customProjection = camera.ProjectionMatrix();
    if (auto* fisheye = Object().GetComponent<IFisheyeView>()) {
        fisheye->RenderWithShader(maskShader, "RenderType");
        shaderCamera.Render();
    } else {
        shaderCamera.RenderWithShader(maskShader, "RenderType");
    }
}

RenderTexturePtr SunSurfaceEffect::Blur(const RenderTexturePtr& mask, const RenderTexturePtr& a,
                                        const RenderTexturePtr& b) {
    // Written back to the public field, so a value out of range stays corrected after the first
    // blur.
    blurIterations = std::clamp(blurIterations, 0, MAX_BLUR_ITERATIONS);
    _blur->SetColor(glowTint);
    _downsample->SetColor(glowTint.WithAlpha(glowTint.a * 0.25f));
    Graphics::Blit(mask, a, *_downsample);

    const float offset = 0.5f + blurSpread * float(blurIterations);
    _blur->SetVector("_Offsets", {offset / float(a->Width()), offset / float(a->Height()), 0, 0});
    // The passes swap the two textures: with three, a goes to b, b to a and a to b, so an odd
    // count ends in b. An even count ends in a, and with none the downsampled mask there is
    // returned unblurred.
    for (int pass = 0; pass < blurIterations; ++pass)
        Graphics::Blit(pass % 2 == 0 ? a : b, pass % 2 == 0 ? b : a, *_blur);
    return blurIterations % 2 == 0 ? a : b;
}

RenderTexturePtr SunSurfaceEffect::Shafts(const Camera& camera, const RenderTexturePtr& mask, const RenderTexturePtr& a,
                                          const RenderTexturePtr& b) {
    const Vector3 star = sunTransform ? sunTransform->Position() : Vector3{};
    const auto* fisheye = Object().GetComponent<IFisheyeView>();
    const Vector3 place = fisheye ? fisheye->WorldToViewportPoint(star) : camera.WorldToViewportPoint(star);
    const float radius = sunShaftBlurRadius * SHAFT_RADIUS_UNIT;
    _shafts->SetVector("_BlurRadius4", {radius, radius, 0, 0});
    _shafts->SetVector("_SunPosition", {place.x, place.y, place.z, maxRadius});
    // The result is read from b, so without iterations the mask itself has to be copied there.
    if (radialBlurIterations <= 0)
        Graphics::Blit(mask, b);
    // Each step blurs twice and ends in b, which the next step reads. The radius is set for the
    // pass that follows: in units of the first it runs 1, 6, 12, 18 over two steps, and the value
    // set last is replaced at the start of the next call.
    for (int step = 0; step < radialBlurIterations; ++step) {
        Graphics::Blit(step == 0 ? mask : b, a, *_shafts, RADIAL_BLUR);
        float spread = float(2 * step + 1) * 6 * radius;
        _shafts->SetVector("_BlurRadius4", {spread, spread, 0, 0});
        Graphics::Blit(a, b, *_shafts, RADIAL_BLUR);
        spread = float(2 * step + 2) * 6 * radius;
        _shafts->SetVector("_BlurRadius4", {spread, spread, 0, 0});
    }
    // A star behind the camera still projects to a point in the viewport, so its shafts are
    // blacked out by a clear colour.
    _screenBlend->SetColor("_SunColor", place.z >= 0 ? sunColor * sunShaftIntensity : Color::Clear());
    _screenBlend->SetTexture("_ColorBuffer", b);
    _screenBlend->SetTexture("_DepthBuffer", mask);
    return b;
}

// Both the materials and the camera are made again by the next OnPostRender that gets as far as
// drawing.
void SunSurfaceEffect::OnDisable() {
    _screenBlend = _blur = _downsample = _shafts = nullptr;
    if (_shaderCamera)
        _shaderCamera->Object().DestroyImmediate();
    _shaderCamera = nullptr;
}

} // namespace Orvane
