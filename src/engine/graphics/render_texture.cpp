/*
 * Creates textures that can be drawn into and reads their pixels back. With a graphics context,
 * Create allocates the device objects and clears them; without one the texture has only its size
 * and format, and reading it gives transparent black. A RenderTarget stands for a texture or a
 * display, and takes its size from the texture if it has one.
 */
#include "engine/graphics/render_texture.h"

#include "engine/graphics/gl/device.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/internal/stage.h"
#include "engine/host/host.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace Engine {
namespace {

// A side of 0 or less becomes 1, and one beyond the device's limit is cut to it.
int PossibleSide(int side) {
    return std::clamp(side, 1, Graphics::MaxTextureSize());
}

} // namespace

RenderTexture::RenderTexture(int width, int height, DepthBuffer depth)
    : Texture(PossibleSide(width), PossibleSide(height), TextureFormat::RGBA32, {}), _depth(depth) {}

RenderTexturePtr RenderTexture::Create(int width, int height, DepthBuffer depth) {
    RenderTexturePtr texture(new RenderTexture(width, height, depth));
    if (Graphics::HasContext()) {
        texture->Allocate();
        // Fresh storage has undefined contents, so it is cleared before anything can sample it.
        const Graphics::TargetScope scope(texture);
        Graphics::Clear(Color::Clear());
    }
    return texture;
}

RenderTexturePtr RenderTexture::GetTemporary(int width, int height, DepthBuffer depth) {
    // Clamped before the request, so that sizes which would end up equal ask for the same one.
    return Stage::Current().temporaries.Get(PossibleSide(width), PossibleSide(height), depth);
}

void RenderTexture::Allocate() {
    _texture = Gl::Object(Gl::Kind::Texture);
    ApplySampling();
    // A single level of immutable storage: its size and format cannot change afterwards, so
    // another size needs a new texture object.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Width(), Height());
    _framebuffer = Gl::Object(Gl::Kind::Framebuffer);
    // The attachment calls below act on whichever draw framebuffer is bound, so this binding has
    // to hold until the end.
    Gl::Device::Current()->State().BindDrawFramebuffer(_framebuffer.Name());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture.Name(), 0);
    // Without depth the framebuffer is complete with its colour attachment alone.
    if (_depth == DepthBuffer::None)
        return;
    _depthBuffer = Gl::Object(Gl::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width(), Height());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer.Name());
}

Image RenderTexture::ReadPixels() {
    Image image;
    ReadPixels(image);
    return image;
}

void RenderTexture::ReadPixels(Image& image) {
    if (_framebuffer)
        Gl::Device::Current()->Read(*this, image);
    else
        image = Image::Filled(Width(), Height(), {0, 0, 0, 0});
}

Image RenderTexture::ReadOpaquePixels() {
    Image image = ReadPixels();
    for (Color32& pixel : image.pixels)
        pixel.a = 255;
    return image;
}

RenderTarget RenderTarget::Display(int index) {
    RenderTarget target;
    target.display = index;
    return target;
}

int RenderTarget::Width() const {
    return texture ? texture->Width() : Host::Current().displays->Info(display).width;
}

int RenderTarget::Height() const {
    return texture ? texture->Height() : Host::Current().displays->Info(display).height;
}

} // namespace Engine
