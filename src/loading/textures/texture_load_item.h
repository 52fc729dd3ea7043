/// Names a texture: the same file wanted at two sizes is two textures.
#pragma once

#include <compare>
#include <string>

namespace Orvane {

struct TextureLoadItem {
    static constexpr int DEFAULT_SIZE = 4096;

    /// A path or a "file://" address, without ".dds" or ".pvr".
    std::string filePath;
    /// The widest level that will do, in pixels.
    int desiredSize = DEFAULT_SIZE;

    std::string ToString() const { return filePath + " " + std::to_string(desiredSize); }
    auto operator<=>(const TextureLoadItem&) const = default;
};

} // namespace Orvane
