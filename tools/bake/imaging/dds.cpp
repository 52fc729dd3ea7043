/*
 * Encodes a raster as a DXT1 file with its chain of mip levels, and decodes one level of such a
 * file. The layout is a 128-byte header, then the levels from the largest to one texel, each a run
 * of 8-byte blocks that cover 4 by 4 texels. Both directions take the header from HeaderFor and
 * the sizes from LevelSize, so a change to either also changes which files the decoder accepts.
 * Compression is left to stb_dxt, while decoding is done here.
 */
#include "bake/imaging/dds.h"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_dxt.h>

namespace Bake {
namespace {

constexpr int BLOCK_SIDE = 4;

// Copied to and from the file byte for byte, so the order and width of the members are the file
// format, on a little-endian machine.
struct Header {
    std::array<char, 4> magic{'D', 'D', 'S', ' '};
    std::uint32_t size = 124;
    std::uint32_t flags = 0xA1007; // Caps, height, width, pixel format, mip count and linear size are given.
    std::uint32_t height = 0, width = 0, linearSize = 0, depth = 0, mipCount = 0;
    std::array<std::uint32_t, 11> reserved{};
    std::uint32_t formatSize = 32;
    std::uint32_t formatFlags = 4; // The format is a four-character code.
    std::array<char, 4> format{'D', 'X', 'T', '1'};
    std::array<std::uint32_t, 5> bitMasks{};
    std::array<std::uint32_t, 5> caps{0x401008}; // A texture with mip levels.

    bool operator==(const Header&) const = default;
};
static_assert(sizeof(Header) == 128);

/// Two RGB565 colours, and two bits for each of 16 texels that choose between them and two blends.
struct Block {
    std::uint16_t first, second;
    std::uint32_t choices;
};

// Rounds up to whole blocks: a side of 256 takes 64 * 64 * 8 = 32768 bytes, and sides of 4, 2 and
// 1 take 8 bytes each.
std::size_t LevelSize(int side) {
    const std::size_t blocks = (side + BLOCK_SIDE - 1) / BLOCK_SIDE;
    return blocks * blocks * sizeof(Block);
}

// For a power of two, bit_width counts the levels: 256 gives 9, from 256 down to 1.
Header HeaderFor(std::uint32_t side) {
    return {.height = side,
            .width = side,
            .linearSize = std::uint32_t(LevelSize(int(side))),
            .mipCount = std::uint32_t(std::bit_width(side))};
}

void AppendLevel(Engine::Bytes& file, const Raster<Rgb>& level) {
    std::size_t offset = file.size();
    file.resize(offset + LevelSize(level.width));
    for (int y = 0; y < level.height; y += BLOCK_SIDE) {
        for (int x = 0; x < level.width; x += BLOCK_SIDE, offset += sizeof(Block)) {
            std::array<Engine::Color32, 16> texels;
            // The remainders matter for levels smaller than a block: at side 2 the columns repeat
            // as 0, 1, 0, 1 instead of reading outside the level.
            for (int i = 0; i < 16; ++i)
                texels[i] = ToColor32(level.At((x + i % 4) % level.width, (y + i / 4) % level.height));
            stb_compress_dxt_block(&file[offset], &texels[0].r, 0, STB_DXT_HIGHQUAL);
        }
    }
}

// Spreads 5, 6 and 5 bits over 0..1: 0xF800 becomes pure red, (1, 0, 0).
Rgb From565(std::uint16_t color) {
    return {(color >> 11) / 31.0f, (color >> 5 & 63) / 63.0f, (color & 31) / 31.0f};
}

} // namespace

Engine::Bytes EncodeDds(const Raster<Rgb>& map, int side) {
    const auto header = std::bit_cast<std::array<std::uint8_t, sizeof(Header)>>(HeaderFor(side));
    Engine::Bytes file(header.begin(), header.end());
    Raster<Rgb> level = map.Resized(side, side);
    AppendLevel(file, level);
    // Each level is shrunk from the one before it, not from the map. Halving reaches every size in
    // the header's count because the side is a power of two.
    while (level.width > 1) {
        level = level.Resized(level.width / 2, level.height / 2);
        AppendLevel(file, level);
    }
    return file;
}

Raster<Rgb> DecodeDds(std::span<const std::uint8_t> file, int maxSide) {
    // A file too short for a header leaves the width at 0, which has_single_bit rejects below.
    Header header;
    if (file.size() >= sizeof header)
        std::memcpy(&header, file.data(), sizeof header);
    if (!std::has_single_bit(header.width) || header != HeaderFor(header.width))
        throw std::runtime_error("not a square DXT1 texture");

    // `end` runs over all the levels to check the file's size, while `offset` stops at the first
    // level that is small enough. With a width of 256 and a `maxSide` of 100, levels 256 and 128
    // are passed over: `offset` is 128 + 32768 + 8192 = 41088 and `side` is 64.
    std::size_t end = sizeof header, offset = end;
    int side = int(header.width);
    for (int level = side; level > 0; level /= 2) {
        end += LevelSize(level);
        if (level > maxSide) {
            offset = end;
            side = level / 2;
        }
    }
    // The loop below writes whole blocks, so a level narrower than 4 would overrun the raster. A
    // `maxSide` under 4 therefore ends here too.
    if (file.size() != end || side < BLOCK_SIDE)
        throw std::runtime_error("the texture's mip levels are incomplete");

    auto map = Raster<Rgb>::Filled(side, side);
    for (int y = 0; y < side; y += BLOCK_SIDE) {
        for (int x = 0; x < side; x += BLOCK_SIDE, offset += sizeof(Block)) {
            Block block{};
            std::memcpy(&block, &file[offset], sizeof block);
            // The encoder uses the three-colour form only for blocks of one colour, where the two forms agree.
            constexpr float BLENDS[] = {0, 1, 1 / 3.0f, 2 / 3.0f};
            for (int i = 0; i < 16; ++i) {
                // Texel i owns bits 2i and 2i + 1, counted from the lowest. Choice 2 lies a third
                // of the way from the first colour to the second.
                const float blend = BLENDS[block.choices >> 2 * i & 3];
                map.At(x + i % 4, y + i / 4) = Mix(From565(block.first), From565(block.second), blend);
            }
        }
    }
    return map;
}

} // namespace Bake
