/*
 * Holds the work on pixel data that needs no graphics context: sizing, checking, unpacking DXT
 * blocks and making smaller levels. Decompress turns the blocks into RGBA32 in place, one 4×4
 * block at a time, through DecodeColors and DecodeAlphas. MakeMipmaps halves the picture again and
 * again with HalfLevel, which takes its sampling positions from Taps. It works on uncompressed
 * formats only, so unpacking has to come first.
 */
#include "engine/graphics/texture_data.h"

#include "engine/graphics/gl/device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// The blocks are those of the EXT_texture_compression_s3tc specification.
constexpr int BLOCK_SIDE = 4;
constexpr int BLOCK_PIXELS = BLOCK_SIDE * BLOCK_SIDE;

// Puts the lowest byte first whatever the processor's own order; `count` may be at most 8.
std::uint64_t LittleEndian(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= std::uint64_t(bytes[i]) << (8 * i);
    return value;
}

// The top bits of each channel are repeated in the low ones, so that the full range is reached:
// red 31 becomes 248 | 7 = 255, where a shift alone would stop at 248.
Color32 FromRgb565(unsigned packed) {
    const unsigned r = packed >> 11, g = (packed >> 5) & 63, b = packed & 31;
    return {std::uint8_t(r << 3 | r >> 2), std::uint8_t(g << 2 | g >> 4), std::uint8_t(b << 3 | b >> 2), 255};
}

/// `step` of `steps` along the way from a to b.
std::uint8_t Mix(int a, int b, int step, int steps) {
    return std::uint8_t((a * (steps - step) + b * step) / steps);
}

Color32 Mix(Color32 a, Color32 b, int step, int steps) {
    return {Mix(a.r, b.r, step, steps), Mix(a.g, b.g, step, steps), Mix(a.b, b.b, step, steps), 255};
}

// The order of the two end colours picks the palette: with the first larger there are two blends
// at thirds, otherwise one halfway and a default Color32. A DXT5 block has four colours in either
// order. Each pixel takes 2 bits, from the lowest up.
void DecodeColors(const std::uint8_t* block, bool alwaysFourColors, Color32* pixels) {
    const auto first = unsigned(LittleEndian(block, 2)), second = unsigned(LittleEndian(block + 2, 2));
    const Color32 a = FromRgb565(first), b = FromRgb565(second);
    const bool four = alwaysFourColors || first > second;
    const Color32 palette[] = {a, b, Mix(a, b, 1, four ? 3 : 2), four ? Mix(a, b, 2, 3) : Color32{}};
    const std::uint64_t indices = LittleEndian(block + 4, 4);
    for (int i = 0; i < BLOCK_PIXELS; ++i)
        pixels[i] = palette[(indices >> (2 * i)) & 3];
}

// Writes only the alpha, so it must follow DecodeColors, which sets whole pixels. With ends 200
// and 60 there are 7 steps, and the third entry is (200 × 6 + 60) / 7 = 180. If the first is not
// larger, there are 5 steps, and the last two entries stay 0 and 255.
void DecodeAlphas(const std::uint8_t* block, Color32* pixels) {
    std::uint8_t palette[] = {block[0], block[1], 0, 0, 0, 0, 0, 255};
    const int steps = block[0] > block[1] ? 7 : 5;
    for (int step = 1; step < steps; ++step)
        palette[step + 1] = Mix(block[0], block[1], step, steps);
    const std::uint64_t indices = LittleEndian(block + 2, 6);
    for (int i = 0; i < BLOCK_PIXELS; ++i)
        pixels[i].a = palette[(indices >> (3 * i)) & 7];
}

int ChannelCount(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32: return 4;
    default: return 0;
    }
}

/// For each texel of a side of `to` texels, the two it is sampled between along a side of `from`, and the weight of
/// the second, as a linear filter clamped at the edges samples them at its centre.
struct Tap {
    int first, second;
    float weight;
};

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // From 5 texels to 2, the first lands at 0.75 (texels 0 and 1, weight 0.75) and the second
        // at 3.25 (texels 3 and 4, weight 0.25). A side of 1 gives texel 0 twice with weight 0.
        const float at = std::clamp((float(i) + 0.5f) * float(from) / float(to) - 0.5f, 0.0f, float(from - 1));
        const int first = std::min(int(at), from - 1);
        taps[std::size_t(i)] = {first, std::min(first + 1, from - 1), at - float(first)};
    }
    return taps;
}

// Rounds an odd side down, but never below 1. Even sides, and sides of 1, have their taps exactly
// halfway or on one repeated texel, so they take the whole-number path; any other odd side needs
// the weights.
Bytes HalfLevel(const Bytes& level, int width, int height, int channels) {
    const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    const std::vector<Tap> across = Taps(width, halfWidth), down = Taps(height, halfHeight);
    Bytes half(std::size_t(halfWidth) * std::size_t(halfHeight) * std::size_t(channels));
    const auto at = [&](int x, int y, int channel) {
        return float(level[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels) +
                           std::size_t(channel)]);
    };
    std::uint8_t* out = half.data();
    if ((width % 2 == 0 || width == 1) && (height % 2 == 0 || height == 1)) {
        // Each texel halfway between four: their rounded mean, as the filter gives, without the floating point.
        for (const Tap& v : down)
            for (const Tap& u : across)
                for (int channel = 0; channel < channels; ++channel) {
                    const auto texel = [&](int x, int y) {
                        return int(
                            level[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels) +
                                  std::size_t(channel)]);
                    };
                    *out++ = std::uint8_t((texel(u.first, v.first) + texel(u.second, v.first) +
                                           texel(u.first, v.second) + texel(u.second, v.second) + 2) /
                                          4);
                }
        return half;
    }
    for (const Tap& v : down)
        for (const Tap& u : across)
            for (int channel = 0; channel < channels; ++channel) {
                const float top =
                    at(u.first, v.first, channel) * (1 - u.weight) + at(u.second, v.first, channel) * u.weight;
                const float bottom =
                    at(u.first, v.second, channel) * (1 - u.weight) + at(u.second, v.second, channel) * u.weight;
                *out++ = std::uint8_t(std::lround(std::clamp(top * (1 - v.weight) + bottom * v.weight, 0.0f, 255.0f)));
            }
    return half;
}

} // namespace

TextureData TextureData::From(const Image& image) {
    // The pixels are copied as raw bytes, so Color32 has to keep the four channels in the order of
    // RGBA32, without padding.
    const auto* first = reinterpret_cast<const std::uint8_t*>(image.pixels.data());
    return {image.width, image.height, TextureFormat::RGBA32,
            Bytes(first, first + image.pixels.size() * sizeof(Color32))};
}

std::size_t TextureData::ByteCount(int width, int height, TextureFormat format) {
    const std::size_t pixels = std::size_t(width) * height;
    // A partly covered block counts in full: 5×5 pixels take 2 × 2 blocks, so 32 bytes in DXT1 and
    // 64 in DXT5. The sides are widened first to keep the products out of int.
    const std::size_t blocks = ((std::size_t(width) + 3) / BLOCK_SIDE) * ((std::size_t(height) + 3) / BLOCK_SIDE);
    switch (format) {
    case TextureFormat::Alpha8: return pixels;
    case TextureFormat::RGB24: return pixels * 3;
    case TextureFormat::RGBA32: return pixels * 4;
    case TextureFormat::DXT1:
    case TextureFormat::ETC_RGB4: return blocks * 8;
    case TextureFormat::DXT5: return blocks * 16;
    }
    return 0;
}

bool TextureData::IsValid() const {
    // The sides are checked before ByteCount turns them into unsigned numbers. Extra bytes at the
    // end are allowed.
    return std::min(width, height) >= 1 && std::max(width, height) <= Image::MAX_SIDE &&
           bytes.size() >= ByteCount(width, height, format);
}

// Does nothing to other formats, ETC_RGB4 included, or to data that is not valid, so the reads
// below stay within `bytes`.
void TextureData::Decompress() {
    const bool hasAlpha = format == TextureFormat::DXT5;
    if ((format != TextureFormat::DXT1 && !hasAlpha) || !IsValid())
        return;
    Bytes decoded(ByteCount(width, height, TextureFormat::RGBA32));
    const std::uint8_t* block = bytes.data();
    for (int y = 0; y < height; y += BLOCK_SIDE)
        for (int x = 0; x < width; x += BLOCK_SIDE, block += hasAlpha ? 16 : 8) {
            Color32 pixels[BLOCK_PIXELS];
            // A DXT5 block is 16 bytes, with the alphas in the first 8 and the colours after them.
            DecodeColors(hasAlpha ? block + 8 : block, hasAlpha, pixels);
            if (hasAlpha)
                DecodeAlphas(block, pixels);
            // Blocks may hang over the right and top edges, and only the part inside is copied: at
            // a width of 5, the second block gives one pixel per row.
            const std::size_t rowBytes = std::min(BLOCK_SIDE, width - x) * sizeof(Color32);
            for (int row = 0; row < BLOCK_SIDE && y + row < height; ++row)
                std::memcpy(&decoded[(std::size_t(y + row) * width + x) * sizeof(Color32)], &pixels[row * BLOCK_SIDE],
                            rowBytes);
        }
    // `block` points into the old bytes, so they are replaced only after the last block.
    bytes = std::move(decoded);
    format = TextureFormat::RGBA32;
}

// Existing levels are kept as they are. The sizes match those that Texture::Upload expects: 5×3
// gives 2×1 and then 1×1.
void TextureData::MakeMipmaps() {
    const int channels = ChannelCount(format);
    if (channels == 0 || !IsValid() || !mipmaps.empty())
        return;
    int w = width, h = height;
    const Bytes* level = &bytes;
    while (w > 1 || h > 1) {
        // HalfLevel has finished reading `*level` before push_back can move the vector's elements;
        // the pointer is then taken afresh.
        mipmaps.push_back(HalfLevel(*level, w, h, channels));
        level = &mipmaps.back();
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
}

void TextureData::PrepareForUpload(bool mipmaps) {
    // Levels cannot be made from blocks, so wanting them forces the unpacking even on a device
    // that prefers DXT.
    if (mipmaps || !Gl::Device::PrefersDxt())
        Decompress();
    if (mipmaps)
        MakeMipmaps();
}

} // namespace Engine
