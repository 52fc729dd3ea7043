/// A place in the quad-trees of a layer's faces.
#pragma once

#include <compare>

namespace Orvane {

/// Coarse tiles sort first, and so are loaded first.
struct SimpleTile {
    int level = 0, x = 0, y = 0;
    /// The face.
    int objIndex = 0;

    /// The parent; a root is its own.
    constexpr SimpleTile LevelUp() const { return level > 0 ? SimpleTile{level - 1, x / 2, y / 2, objIndex} : *this; }
    /// Where the parent keeps this tile. Slots run along y first, unlike the cells.
    constexpr int Slot() const { return 2 * (x % 2) + y % 2; }
    constexpr SimpleTile Child(int slot) const { return {level + 1, 2 * x + slot / 2, 2 * y + slot % 2, objIndex}; }

    auto operator<=>(const SimpleTile&) const = default;
};

} // namespace Orvane
