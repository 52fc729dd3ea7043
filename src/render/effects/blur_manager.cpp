/*
 * Blurs rectangles of a picture and pastes them over it after the camera has rendered.
 * SetBluredRects stores the rectangles and switches begin, by itself or through the events'
 * handlers. OnPostRender then picks DrawBlur, which makes a buffer for each rectangle, or
 * DrawLastBlur, which pastes the kept buffers again. Both end in Paste, which must see the same
 * blurSize and downsample that Blur used, or it cuts off the wrong margin.
 */
#include "render/effects/blur_manager.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/renderer.h"

#include <cmath>

using namespace Engine;

namespace Orvane {
namespace {

float Even(float value) {
    return std::nearbyint(value);
}

} // namespace

BlurManager::BluredRect BlurManager::Rounded(const BluredRect& rect) {
    return {Even(rect.x), Even(rect.y), Even(rect.width), Even(rect.height), rect.intensity};
}

// Made at the first use and then kept, so a blurShader set later has no effect.
const MaterialPtr& BlurManager::blurMaterial() {
    if (!_blurMaterial)
        _blurMaterial = Material::Create(blurShader);
    return _blurMaterial;
}

const MaterialPtr& BlurManager::screenMaterial() {
    if (!_screenMaterial)
        _screenMaterial = Material::Create(screenShader);
    return _screenMaterial;
}

void BlurManager::SetBluredRects(std::vector<BluredRect> rects) {
    if (busy)
        return;
    _bluredRects = std::move(rects);
    // With handlers attached, begin is left to them; while it stays false, each new non-empty list
    // raises the event again.
    if (!_bluredRects.empty() && !begin) {
        if (onBeginBlur.HasHandlers())
            onBeginBlur.Raise(*this);
        else
            begin = true;
    }
    if (_bluredRects.empty() && begin) {
        if (onEndBlur.HasHandlers())
            onEndBlur.Raise(*this);
        else
            begin = false;
    }
}

// Compares only the rectangles, in order and with their intensity. A change of blurSize,
// downsample or blurType goes unseen here and needs needRedraw.
bool BlurManager::CheckLastBlur(const std::vector<BluredRect>& rects) const {
    return _lastBluredRects && *_lastBluredRects == rects;
}

void BlurManager::OnPostRender(Camera&) {
    if (!begin) {
        // Once blurring is off, the buffers and their record go together, and the next start blurs
        // afresh.
        if (!_buffers.empty() || _lastBluredRects) {
            _buffers.clear();
            _lastBluredRects.reset();
            needRedraw = true;
        }
        return;
    }
    if (busy || _bluredRects.empty() || !screenTexture)
        return;
    if (needRedraw || !CheckLastBlur(_bluredRects))
        DrawBlur();
    else
        DrawLastBlur();
}

void BlurManager::DrawBlur() {
    Graphics::DrawFullViewport(screenTexture);
    _buffers.resize(_bluredRects.size());
    for (std::size_t i = 0; i < _bluredRects.size(); ++i)
        Blur(screenTexture, i, _bluredRects[i], _bluredRects[i].intensity);
    _lastBluredRects = _bluredRects;
}

void BlurManager::DrawLastBlur() {
    Graphics::DrawFullViewport(screenTexture);
    for (std::size_t i = 0; i < _bluredRects.size(); ++i)
        BlurLast(screenTexture, i, _bluredRects[i], _bluredRects[i].intensity);
}

void BlurManager::Blur(const RenderTexturePtr& source, std::size_t index, const BluredRect& blurRect, float intensity) {
    const float W = float(source->Width()), H = float(source->Height());
    const BluredRect rounded = Rounded(blurRect);
    // By default the margin is 6, so a rectangle of 100 by 50 is read as 112 by 62 and halved into
    // a buffer of 56 by 31.
    const float m = 2 * blurSize;
    const Rect padded{rounded.x - m, rounded.y - m, rounded.width + 2 * m, rounded.height + 2 * m};
    const float divisor = float(std::max(downsample, 1));
    const int bw = std::max(1, int(std::ceil(padded.width / divisor)));
    const int bh = std::max(1, int(std::ceil(padded.height / divisor)));
    if (_buffers.size() <= index)
        _buffers.resize(index + 1);
    RenderTexturePtr buffer = RenderTexture::GetTemporary(bw, bh);
    Material& material = *blurMaterial();
    {
        const Graphics::TargetScope scope(buffer);
        // Rectangles count y from the top, texture coordinates from the bottom: in a picture 1000
        // high, a padded y of 94 and height of 62 give (1000 - 94 - 62) / 1000 = 0.844.
        const Rect part{padded.x / W, (H - padded.y - padded.height) / H, padded.width / W, padded.height / H};
        Graphics::DrawQuad(buffer->Area(), material, source, part, BlurEffect::DOWNSAMPLE);
    }
    // Turns blurSize from picture pixels into buffer texels: 3 with a divisor of 2 gives spreads
    // of 1.5, 2.5 and 3.5.
    const float c = 1 / divisor;
    for (int i = 0; i < blurIterations; ++i) {
        material.SetVector("_Parameter", {c * blurSize + float(i), -c * blurSize - float(i), 0, 0});
        RenderTexturePtr next = RenderTexture::GetTemporary(bw, bh);
        if (blurType == BlurType::SimpleBlur) {
            FourTapCone(buffer, next, i);
            // The single pass leaves its result in next, which becomes the buffer; the two passes
            // below end in buffer again.
            buffer = std::move(next);
            continue;
        }
        const bool standard = blurType == BlurType::StandardGauss;
        Graphics::Blit(buffer, next, material, standard ? BlurEffect::GAUSS_VERTICAL : BlurEffect::QUICK_VERTICAL);
        Graphics::Blit(next, buffer, material, standard ? BlurEffect::GAUSS_HORIZONTAL : BlurEffect::QUICK_HORIZONTAL);
    }
    _buffers[index] = std::move(buffer);
    Paste(source, _buffers[index], rounded, intensity);
}

void BlurManager::BlurLast(const RenderTexturePtr& source, std::size_t index, const BluredRect& blurRect,
                           float intensity) {
    if (index < _buffers.size() && _buffers[index])
        Paste(source, _buffers[index], Rounded(blurRect), intensity);
}

void BlurManager::Paste(const RenderTexturePtr& source, const RenderTexturePtr& buffer, const BluredRect& rounded,
                        float intensity) {
    const float bw = float(buffer->Width()), bh = float(buffer->Height());
    // The margin in buffer texels, 6 / 2 = 3 by default: of a buffer 56 wide the middle 50 are
    // drawn, which hold the rectangle's own 100 pixels.
    const float k = 2 * blurSize / float(std::max(downsample, 1));
    Material& material = *screenMaterial();
    material.SetColor({1, 1, 1, intensity});
    const float H = float(source->Height());
    const Rect where{rounded.x, H - rounded.y - rounded.height, rounded.width, rounded.height};
    Graphics::DrawQuad(where, material, buffer, {k / bw, k / bh, 1 - 2 * k / bw, 1 - 2 * k / bh});
}

void BlurManager::FourTapCone(const RenderTexturePtr& source, const RenderTexturePtr& dest, int iteration) {
    Material& material = *blurMaterial();
    material.SetFloat("_TapOffset", float(iteration) * blurSpread + 0.5f);
    Graphics::Blit(source, dest, material, BlurEffect::FOUR_TAP);
}

void BluredInterfaceDynamicObject::OnCreate() {
    Renderer* renderer = Object().GetComponent<Renderer>();
    if (!renderer)
        return;
    // The material is fetched at each call, so one swapped in later gets the viewport too.
    renderer->WillRender.Connect(*this, [renderer = Handle(renderer)](Camera& camera) {
        if (const MaterialPtr& material = renderer ? renderer->SharedMaterial() : nullptr) {
            const Rect view = camera.viewport;
            material->SetVector("_ViewPort", {view.x, view.y, view.width, view.height});
        }
    });
}

} // namespace Orvane
