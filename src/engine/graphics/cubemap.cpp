/*
 * Makes cube textures, fills and reads their faces, and gives the view that renders each face.
 * Images hold their bottom row first while cube faces hold the top row first, so pictures are
 * flipped on the way in and on the way out. Without a GL context a cube still has its size, but
 * setting a face does nothing and reading one gives opaque black.
 */
#include "engine/graphics/cubemap.h"

#include "engine/graphics/gl/device.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/internal/stage.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace Engine {
namespace {

// GL numbers the face targets one after another in the same order as the cube's faces, so face 3
// is -Y.
GLenum FaceTarget(int face) {
    return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
}

// Of four rows, row 0 goes to row 3 and row 1 to row 2. Flipping twice gives the picture back.
Image Flipped(const Image& image) {
    Image flipped = image;
    for (int row = 0; row < image.height; ++row)
        std::copy_n(image.pixels.begin() + std::ptrdiff_t(row) * image.width, image.width,
                    flipped.pixels.begin() + std::ptrdiff_t(image.height - 1 - row) * image.width);
    return flipped;
}

} // namespace

Cubemap::Cubemap(int size)
    : Texture(std::clamp(size, 1, Graphics::MaxTextureSize()), std::clamp(size, 1, Graphics::MaxTextureSize()),
              TextureFormat::RGBA32, {}) {
    _cube = true;
    if (!Graphics::HasContext())
        return;
    _texture = Gl::Object(Gl::Kind::Texture);
    Gl::Device::Current()->State().BindTextureToEdit(_texture.Name(), true);
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, Width(), Height());
    for (const auto& [parameter, value] : {std::pair{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                           {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                           {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                                           {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE},
                                           {GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE}})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, parameter, value);
    // New storage has undefined contents, so every face is written once before anything can sample
    // it.
    const Image black = Image::Filled(Width(), Height(), {0, 0, 0, 255});
    for (int face = 0; face < FACES; ++face)
        SetFace(face, black);
}

CubemapPtr Cubemap::Create(int size) {
    return CubemapPtr(new Cubemap(size));
}

// The sizes are checked before the cube is made, because the constructor would clamp a bad size
// and SetFace would then ignore the pictures silently.
CubemapPtr Cubemap::Create(const std::array<Image, FACES>& faces) {
    const int size = faces[0].width;
    if (size < 1 || size > Graphics::MaxTextureSize() ||
        std::ranges::any_of(faces, [&](const Image& face) { return face.width != size || face.height != size; }))
        return nullptr;
    CubemapPtr cube = Create(size);
    for (int face = 0; face < FACES; ++face)
        cube->SetFace(face, faces[face]);
    return cube;
}

// Made at the first request and kept by the Stage, so later calls share one cube of a single pixel
// a side.
const CubemapPtr& Cubemap::Black() {
    CubemapPtr& black = Stage::Current().blackCube;
    if (!black)
        black = Create(1);
    return black;
}

void Cubemap::SetFace(int face, const Image& image) {
    if (!_texture || face < 0 || face >= FACES || image.width != Width() || image.height != Height())
        return;
    Gl::Device::Current()->State().BindTextureToEdit(_texture.Name(), true);
    const Image rows = Flipped(image);
    glTexSubImage2D(FaceTarget(face), 0, 0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.pixels.data());
}

Image Cubemap::ReadFace(int face) {
    Gl::Device* device = Gl::Device::Current();
    if (!device || face < 0 || face >= FACES)
        return Image::Filled(Width(), Height(), {0, 0, 0, 255});
    return Flipped(device->ReadFace(*this, face));
}

std::pair<Vector3, Vector3> Cubemap::FaceView(int face) {
    // Copied upside down, the view along +X with +Y up has -Z to its right, as cube sampling expects.
    constexpr std::array<std::pair<Vector3, Vector3>, FACES> VIEWS{{
        {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, -1}},
        {{0, -1, 0}, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}},
    }};
    // `at` throws for a face outside 0 to 5.
    return VIEWS.at(face);
}

} // namespace Engine
