/// An RGBA texture that can be drawn into. It starts transparent black.
#pragma once

#include "engine/base/geometry.h"
#include "engine/graphics/texture.h"

namespace Engine {

enum class DepthBuffer { None, Bits24 };

class RenderTexture final : public Texture {
public:
    /// A side below 1 counts as 1.
    static RenderTexturePtr Create(int width, int height, DepthBuffer depth = DepthBuffer::None);
    /// One from the pool, bilinear and clamped, with whatever it last held. It returns there when the last pointer
    /// to it goes.
    static RenderTexturePtr GetTemporary(int width, int height, DepthBuffer depth = DepthBuffer::None);

    DepthBuffer Depth() const { return _depth; }
    Rect Area() const { return {0, 0, float(Width()), float(Height())}; }
    /// Waits for the drawing to end.
    Image ReadPixels();
    Image ReadOpaquePixels();
    /// Into `image`, whose memory is kept when it is as large already.
    void ReadPixels(Image& image);

private:
    friend class Gl::Device;

    RenderTexture(int width, int height, DepthBuffer depth);

    void Allocate();

    DepthBuffer _depth;
    Gl::Object _depthBuffer;
    Gl::Object _framebuffer;
    // The device puts clears off until a draw needs them, since most never are.
    std::optional<Color> _pendingColor;
    std::optional<Rect> _pendingDepth;
    bool _depthWritten = true;
};

/// Where drawing goes: a texture, or without one a display.
struct RenderTarget {
    RenderTarget() = default;
    RenderTarget(std::nullptr_t) {}
    RenderTarget(RenderTexturePtr target) : texture(std::move(target)) {}
    static RenderTarget Display(int index);

    int Width() const;
    int Height() const;

    RenderTexturePtr texture;
    int display = 0;
};

} // namespace Engine
