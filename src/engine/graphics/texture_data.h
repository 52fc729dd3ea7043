/// The pixels of a texture in memory. Any thread may make and convert them.
#pragma once

#include "engine/resources/image.h"

#include <vector>

namespace Engine {

/// Alpha8 reads as white with that alpha.
enum class TextureFormat { Alpha8, RGB24, RGBA32, DXT1, DXT5, ETC_RGB4 };

struct TextureData {
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    /// One level, without padding, the row of v = 0 first.
    Bytes bytes;
    /// The smaller levels after it, each half as wide and high, down to 1 x 1; empty until made.
    std::vector<Bytes> mipmaps;

    static TextureData From(const Image& image);
    static std::size_t ByteCount(int width, int height, TextureFormat format);

    /// Whether the sides are in 1..Image::MAX_SIDE and there are enough bytes for them.
    bool IsValid() const;
    /// Turns valid DXT1 and DXT5 data into RGBA32; leaves anything else.
    void Decompress();
    /// Fills `mipmaps` for uncompressed data, each texel of a level sampled bilinearly at its centre from the level
    /// before.
    void MakeMipmaps();
    /// Does now what Texture::Create would have to do first, so that a worker thread can spare the main one:
    /// decompresses if the driver has no DXT, is faster without it, or must make mipmaps, and makes them.
    void PrepareForUpload(bool mipmaps);
};

} // namespace Engine
