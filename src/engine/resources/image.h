/// A picture in memory, and its PNG and JPEG forms. Any thread may decode or encode.
#pragma once

#include "engine/base/color.h"
#include "engine/base/files.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

struct Image {
    /// The largest pictures that Decode accepts, so that a small hostile file cannot claim all memory.
    static constexpr int MAX_SIDE = 16384;
    static constexpr std::size_t MAX_PIXELS = std::size_t{8192} * 8192;

    int width = 0, height = 0;
    /// Row by row, the bottom row first.
    std::vector<Color32> pixels;

    static Image Filled(int width, int height, Color32 color = {});
    /// PNG or JPEG, told by content. None for anything else, and for a damaged, cut-off or oversized file.
    static std::optional<Image> Decode(std::span<const std::uint8_t> file);

    /// Both give no bytes for an empty picture. JPEG drops alpha; its quality runs from 1 to 100. Colour is kept at
    /// half resolution unless `fullColour` is set, which data such as normal maps need.
    Bytes EncodePng() const;
    Bytes EncodeJpeg(int quality = 90, bool fullColour = false) const;

    /// (0, 0) is the bottom-left corner.
    Color32& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

    bool operator==(const Image&) const = default;
};

} // namespace Engine
