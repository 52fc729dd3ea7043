/*
 * Creates textures from files, images or raw data, puts them on the graphics device, and changes
 * their pixels and sampling afterwards. The ways in end in Create, which checks the data and calls
 * Upload when there is a context; without one the texture keeps its size and options but has no
 * device object, and later changes to its pixels do nothing. Load, LoadAll and Plain share the
 * stage's cache by name. Decoding needs no context, so LoadAll can run it on other threads, while
 * the GL calls stay on the calling one. Upload may alter the options and the stored format, and
 * the sampling follows those.
 */
#include "engine/graphics/texture.h"

#include "engine/base/log.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/gl/rehearsal.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/internal/stage.h"
#include "engine/resources/resources.h"

#include <GLES3/gl3.h>
// The extensions' header needs the core one first.
#include <GLES2/gl2ext.h>
#include <algorithm>
#include <bit>
#include <future>
#include <utility>

namespace Engine {
namespace {

struct GlFormat {
    GLenum stored;
    /// 0 for a compressed format.
    GLenum channels = 0;
};

// RGBA32 leaves the switch for the return at the end, which also serves a value that is no named
// format. ETC_RGB4 data can be given to GL as ETC2, whose decoder reads the older blocks too.
GlFormat ToGl(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return {GL_R8, GL_RED};
    case TextureFormat::RGB24: return {GL_RGB8, GL_RGB};
    case TextureFormat::RGBA32: break;
    case TextureFormat::DXT1: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT};
    case TextureFormat::DXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT};
    case TextureFormat::ETC_RGB4: return {GL_COMPRESSED_RGB8_ETC2};
    }
    return {GL_RGBA8, GL_RGBA};
}

// A filter that names mipmaps must not be set on a texture without levels: GL would treat the
// texture as incomplete and sample black.
GLint MinifyingFilter(const TextureOptions& options) {
    if (options.filter == TextureFilter::Point)
        return options.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!options.mipmaps)
        return GL_LINEAR;
    return options.filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

// OpenGL ES 3 has no sized format with alpha alone, so Alpha8 is stored as red. These swizzles
// make a shader read it as white with that alpha. They apply to the texture bound at the moment.
void ReadRedAsAlpha() {
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

/// What Load makes of a file before the device takes it. A file is read once, so its levels are made here: the
/// driver would first build its code for making them, once for each format, on the main thread, which costs more.
std::optional<TextureData> Prepare(const Bytes& file, TextureOptions options) {
    const auto image = Image::Decode(file);
    if (!image)
        return std::nullopt;
    TextureData data = TextureData::From(*image);
    if (options.mipmaps)
        data.MakeMipmaps();
    return data;
}

// `found` tells a missing file, which gives null quietly, from one that is there but gave no
// texture, which is logged. The latter includes a picture that Create refuses for its size.
TexturePtr FromFile(std::string_view name, bool found, std::optional<TextureData> data, TextureOptions options) {
    TexturePtr texture = data ? Texture::Create(std::move(*data), options) : nullptr;
    if (texture)
        texture->SetName(LastElement(name));
    else if (found)
        Log::Error("The texture \"{}\" is damaged", name);
    return texture;
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format, TextureOptions options)
    : _width(width), _height(height), _format(format), _options(options) {}

TexturePtr Texture::Create(TextureData data, TextureOptions options) {
    if (!data.IsValid() || std::max(data.width, data.height) > Graphics::MaxTextureSize())
        return nullptr;
    TexturePtr texture(new Texture(data.width, data.height, data.format, options));
    // The texture is returned even without a context; its NativeHandle is then 0.
    if (Graphics::HasContext())
        texture->Upload(std::move(data));
    return texture;
}

TexturePtr Texture::Create(const Image& image, TextureOptions options) {
    return Create(TextureData::From(image), options);
}

TexturePtr Texture::Decode(std::span<const std::uint8_t> file, TextureOptions options) {
    const auto image = Image::Decode(file);
    return image ? Create(*image, options) : nullptr;
}

TexturePtr Texture::Load(std::string_view name, TextureOptions options) {
    return Stage::Current().textures.Get(name, [&] { return LoadUncached(name, options); });
}

TexturePtr Texture::LoadUncached(std::string_view name, TextureOptions options) {
    const auto file = Resources::LoadBytes(name, {".png", ".jpg"});
    return FromFile(name, file.has_value(), file ? Prepare(*file, options) : std::nullopt, options);
}

std::vector<TexturePtr> Texture::LoadAll(std::span<const Request> requests) {
    AssetCache<Texture>& cache = Stage::Current().textures;
    // The files are read here and decoded side by side; a thread that cannot start leaves its file to this one.
    std::vector<std::optional<Bytes>> files(requests.size());
    // Each task holds a reference into `files`, which is therefore sized once and never grows. It
    // is also declared first, so it outlives the futures, whose destructors wait for tasks still
    // running.
    std::vector<std::future<std::optional<TextureData>>> decoded(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (cache.Has(requests[i].name))
            continue;
        files[i] = Resources::LoadBytes(requests[i].name, {".png", ".jpg"});
        if (files[i])
            decoded[i] =
                std::async(std::launch::async | std::launch::deferred,
                           [&file = *files[i], options = requests[i].options] { return Prepare(file, options); });
    }
    std::vector<TexturePtr> textures;
    textures.reserve(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i)
        textures.push_back(cache.Get(requests[i].name, [&] {
            // get() waits for this file's decoding, or does it here if it was deferred. Textures
            // are created in the order of the requests. A future that was never set, for a cached
            // name or a missing file, must not be asked, hence valid().
            return FromFile(requests[i].name, files[i].has_value(),
                            decoded[i].valid() ? decoded[i].get() : std::nullopt, requests[i].options);
        }));
    return textures;
}

const TexturePtr& Texture::White() {
    // Held by the stage and returned by reference, so the reference is good only as long as that
    // stage keeps it.
    TexturePtr& white = Stage::Current().white;
    if (!white)
        white = Create(Image::Filled(1, 1, {255, 255, 255, 255}));
    return white;
}

TexturePtr Texture::Plain(Color32 color, TextureOptions options) {
    // Two texels across, so that a texture with levels keeps them.
    const std::string name = fmt::format("<plain {} {} {} {} {} {} {}>", color.r, color.g, color.b, color.a,
                                         options.mipmaps, int(options.filter), int(options.wrap));
    return Stage::Current().textures.Get(name, [&] { return Create(Image::Filled(2, 2, color), options); });
}

void Texture::Upload(TextureData data) {
    // The levels come made by whoever read the file, a worker or Load. Others are left to the driver: made on this
    // thread for every texture, they would leave its heap larger after each.
    if (_options.mipmaps || !Gl::Device::PrefersDxt())
        data.Decompress();
    const GlFormat format = ToGl(data.format);
    // Data that is still compressed here, such as ETC_RGB4, has no levels and gets none, so the
    // option is dropped before ApplySampling chooses a filter from it.
    _options.mipmaps &= format.channels != 0;
    _storedFormat = format.stored;
    _levels = _options.mipmaps;
    _redAsAlpha = data.format == TextureFormat::Alpha8;
    _texture = Gl::Object(Gl::Kind::Texture);
    // This also binds the new texture, and the GL calls below work on that binding. It must come
    // after `_texture` is set, as it does nothing without one.
    ApplySampling();
    if (format.channels == 0) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format.stored, _width, _height, 0,
                               GLsizei(TextureData::ByteCount(_width, _height, data.format)), data.bytes.data());
        return;
    }
    // The count runs down to 1×1: a longer side of 300 gives 9 levels (300, 150, 75, 37, 18, 9, 4,
    // 2, 1). The storage is fixed from here on, so SetMipLevel can replace a level but not add
    // one.
    const int levels = _options.mipmaps ? int(std::bit_width(unsigned(std::max(_width, _height)))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, format.stored, _width, _height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, format.channels, GL_UNSIGNED_BYTE, data.bytes.data());
    // Made levels are used only when the chain is complete, which is 8 of them for the 9 above, as
    // the first is the picture itself.
    if (_options.mipmaps && std::ssize(data.mipmaps) == levels - 1)
        for (int level = 1; level < levels; ++level)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, std::max(_width >> level, 1), std::max(_height >> level, 1),
                            format.channels, GL_UNSIGNED_BYTE, data.mipmaps[std::size_t(level - 1)].data());
    else if (_options.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    if (_redAsAlpha)
        ReadRedAsAlpha();
}

Rect Texture::CropToFill(float aspect) const {
    // The width to keep, as a share of the picture's, at full height. For a 200×100 picture and an
    // aspect of 1 it is 0.5, so the middle half is taken. Above 1 the full width is kept and the
    // height is cut instead.
    const float ratio = aspect * float(_height) / float(_width);
    return Rect::Around(Vector2::One() / 2, ratio < 1 ? Vector2{ratio, 1} : Vector2{1, 1 / ratio});
}

void Texture::SetFilter(TextureFilter filter) {
    if (std::exchange(_options.filter, filter) != filter)
        ApplySampling();
}

void Texture::SetWrap(TextureWrap wrap) {
    if (std::exchange(_options.wrap, wrap) != wrap)
        ApplySampling();
}

// Must agree with what Upload and ApplySampling set. A cube reports linear filters and clamped
// edges whatever its options say.
Gl::TextureShape Texture::Shape() const {
    const auto powerOfTwo = [](int side) { return std::has_single_bit(unsigned(side)); };
    return {.cube = _cube,
            .format = _storedFormat,
            .compressed = _storedFormat != GL_R8 && _storedFormat != GL_RGB8 && _storedFormat != GL_RGBA8,
            .mipmaps = _levels,
            .powerOfTwoWidth = powerOfTwo(_width),
            .powerOfTwoHeight = powerOfTwo(_height),
            .minFilter = _cube ? GL_LINEAR : MinifyingFilter(_options),
            .magFilter = _cube || _options.filter != TextureFilter::Point ? GL_LINEAR : GL_NEAREST,
            .wrapS = _cube || _options.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT,
            .wrapT = !_cube && _options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE,
            .redAsAlpha = _redAsAlpha};
}

// Leaves the texture bound, as Upload relies on. RepeatU gets GL_REPEAT across and
// GL_CLAMP_TO_EDGE down, which is why the two directions test for different values.
void Texture::ApplySampling() const {
    if (!_texture)
        return;
    Gl::Device::Current()->State().BindTextureToEdit(_texture.Name());
    const auto set = [](GLenum parameter, GLint value) { glTexParameteri(GL_TEXTURE_2D, parameter, value); };
    set(GL_TEXTURE_MIN_FILTER, MinifyingFilter(_options));
    set(GL_TEXTURE_MAG_FILTER, _options.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    set(GL_TEXTURE_WRAP_S, _options.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    set(GL_TEXTURE_WRAP_T, _options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Texture::Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels) {
    // Judged by the format that the texture was made from, so one made from DXT data refuses
    // updates even where Upload unpacked it.
    const GLenum channels = ToGl(_format).channels;
    // The size is compared with the room left rather than added to the position, which could
    // overflow. The test for negatives comes first.
    const bool inside = std::min({x, y, width, height}) >= 0 && width <= _width - x && height <= _height - y;
    if (channels == 0 || !inside || pixels.size() < TextureData::ByteCount(width, height, _format))
        throw std::invalid_argument("the pixels do not fit the texture");
    if (!_texture)
        return;
    Gl::Device::Current()->State().BindTextureToEdit(_texture.Name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, channels, GL_UNSIGNED_BYTE, pixels.data());
    // The smaller levels are all made again from the first, which replaces anything that
    // SetMipLevel put there.
    if (_options.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::SetMipLevel(int level, const Image& image) {
    // Level 0 is not accepted; Update changes that one. For a 256×64 texture, levels 1 to 8 exist,
    // and level 7 must be 2×1.
    const bool exists =
        _options.mipmaps && level > 0 && level < int(std::bit_width(unsigned(std::max(_width, _height))));
    if (!_texture || !exists || _format != TextureFormat::RGBA32 || image.width != std::max(_width >> level, 1) ||
        image.height != std::max(_height >> level, 1))
        return;
    Gl::Device::Current()->State().BindTextureToEdit(_texture.Name());
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels.data());
}

} // namespace Engine
