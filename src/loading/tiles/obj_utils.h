/// The arithmetic of a face's quad-tree. Level L has 2^L by 2^L tiles; the cells of the mesh are the tiles of
/// `maxLevel`, and its vertices are numbered row by row. Coordinates stay below 2^15.
#pragma once

#include <array>
#include <utility>

namespace Orvane::ObjUtils {

/// A run of the cells, which are listed in Z-order.
struct CellRange {
    int pos = 0, len = 0;
};

/// The Z-order number of a tile within its level: x gives the even bits, y the odd ones.
int XYToIndex(int x, int y);
std::pair<int, int> IndexToXY(int index);
/// The first level that has this column.
int LevelByX(int x);
CellRange GetArrayRange(int index, int level, int maxLevel);

/// The corners (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1) of a tile, and of a cell.
std::array<int, 4> GetTileVertices(int x, int y, int level, int maxLevel);
std::array<int, 4> GetVerticesByXY(int x, int y, int maxLevel);

} // namespace Orvane::ObjUtils
