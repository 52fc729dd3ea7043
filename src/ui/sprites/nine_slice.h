/// The mesh of a picture cut into three columns and three rows. Vertex 4c + r stands at column line c, from the left,
/// and row line r, from the bottom.
#pragma once

#include "engine/base/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvane::Interface::NineSlice {

/// The eight border cells, then the centre.
inline constexpr std::array<std::uint32_t, 54> TRIANGLES{
    0,  1, 4,  4, 1, 5,  1,  2, 5,  5, 2,  6,  2,  3,  6,  6,  3,  7,  4,  5,  8,  8, 5, 9, 6, 7, 10,
    10, 7, 11, 8, 9, 12, 12, 9, 13, 9, 10, 13, 13, 10, 14, 10, 11, 14, 14, 11, 15, 5, 6, 9, 9, 6, 10};

/// The sixteen crossings of the sides of two rectangles, one within the other.
template <class Point>
void SetGrid(std::vector<Point>& points, Engine::Rect outer, Engine::Rect inner) {
    points.clear();
    for (const float x : {outer.x, inner.x, inner.XMax(), outer.XMax()})
        for (const float y : {outer.y, inner.y, inner.YMax(), outer.YMax()})
            points.push_back({x, y});
}

/// `low` from the left and the bottom, `high` from the right and the top.
constexpr Engine::Rect Inset(Engine::Rect rect, Engine::Vector2 low, Engine::Vector2 high) {
    return Engine::Rect::MinMax(rect.x + low.x, rect.y + low.y, rect.XMax() - high.x, rect.YMax() - high.y);
}

} // namespace Orvane::Interface::NineSlice
