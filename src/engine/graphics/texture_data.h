/// The pixels of a texture in memory. Any thread may make and convert them.
#pragma once

#include "engine/resources/image.h"

namespace Engine {

/// Alpha8 reads as white with that alpha.
enum class TextureFormat { Alpha8, RGB24, RGBA32, DXT1, DXT5, ETC_RGB4 };

struct TextureData {
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    /// One level, without padding, the row of v = 0 first.
    Bytes bytes;

    static TextureData From(const Image& image);
    static std::size_t ByteCount(int width, int height, TextureFormat format);

    /// Whether the sides are in 1..Image::MAX_SIDE and there are enough bytes for them.
    bool IsValid() const;
    /// Turns valid DXT1 and DXT5 data into RGBA32; leaves anything else.
    void Decompress();
    /// Does now what Texture::Create would have to do first, so that a worker thread can spare the main one:
    /// decompresses if the driver has no DXT, is faster without it, or must make mipmaps.
    void PrepareForUpload(bool mipmaps);
};

} // namespace Engine
