/// A picture on the graphics device. Its origin is the bottom-left corner; no copy stays in memory.
#pragma once

#include "engine/base/geometry.h"
#include "engine/graphics/assets.h"
#include "engine/graphics/gl/object.h"
#include "engine/graphics/texture_data.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

namespace Gl {
class Device;
struct TextureShape;
} // namespace Gl

/// Both Bilinear and Trilinear use mipmaps where there are any; only Trilinear blends two of them.
enum class TextureFilter { Point, Bilinear, Trilinear };
/// RepeatU is for the map of a globe: it repeats across and is clamped at the poles.
enum class TextureWrap { Clamp, Repeat, RepeatU };

struct TextureOptions {
    bool mipmaps = false;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
};

class Texture {
public:
    /// Null for data that is not valid.
    static TexturePtr Create(TextureData data, TextureOptions options = {});
    static TexturePtr Create(const Image& image, TextureOptions options = {});
    /// From the bytes of a PNG or JPEG file; null for anything else.
    static TexturePtr Decode(std::span<const std::uint8_t> file, TextureOptions options = {});
    /// A packaged ".png" or ".jpg", named after the last element of `name`; null when there is none. It is cached,
    /// so the options of the first call hold.
    static TexturePtr Load(std::string_view name, TextureOptions options = {});
    /// As Load, but left out of the cache: for a picture that is shown once, and would stay in memory until the scene
    /// changes.
    static TexturePtr LoadUncached(std::string_view name, TextureOptions options = {});
    struct Request {
        std::string name;
        TextureOptions options;
    };
    /// As Load for each, in order, with the files decoded side by side.
    static std::vector<TexturePtr> LoadAll(std::span<const Request> requests);
    static const TexturePtr& White();
    /// One colour, sampled as a texture made with `options` is: standing in for one until it comes, it lets a software
    /// driver keep the program that it built for the first draw instead of building another. Cached.
    static TexturePtr Plain(Color32 color, TextureOptions options);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The largest centred part, in texture coordinates, whose width over height is `aspect`.
    Rect CropToFill(float aspect) const;
    /// A Cubemap, sampled by direction.
    bool IsCube() const { return _cube; }
    /// The format that the texture was made from.
    TextureFormat Format() const { return _format; }

    TextureFilter Filter() const { return _options.filter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return _options.wrap; }
    void SetWrap(TextureWrap wrap);
    /// The driver's name for it, for native code that draws into it; 0 without a context.
    unsigned NativeHandle() const { return _texture.Name(); }
    /// What the driver's code for sampling it depends on.
    Gl::TextureShape Shape() const;

    /// Replaces a rectangle of an uncompressed texture; `pixels` are in its format, without padding.
    void Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
    /// Replaces a smaller level of an RGBA32 texture. Does nothing unless there is such a level of the picture's size.
    void SetMipLevel(int level, const Image& image);

protected:
    Texture(int width, int height, TextureFormat format, TextureOptions options);

    void ApplySampling() const;

    Gl::Object _texture;
    bool _cube = false;
    /// As the device keeps it: its format, and whether it has levels.
    unsigned _storedFormat = 0x8058; // GL_RGBA8
    bool _levels = false, _redAsAlpha = false;

private:
    friend class Gl::Device;

    void Upload(TextureData data);

    std::string _name;
    int _width, _height;
    TextureFormat _format;
    TextureOptions _options;
};

} // namespace Engine
