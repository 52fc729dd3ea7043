/*
 * Converts between tiles, runs of cells and vertex numbers. Z-order keeps the cells under a tile
 * together, so one start and one length describe them at every level.
 */
#include "loading/tiles/obj_utils.h"

#include <bit>

namespace Orvane::ObjUtils {
namespace {

constexpr int COORDINATE_BITS = 15;

} // namespace

// For x = 3 and y = 1, the lowest bits give 1 and 2 and the second bit of x gives 4, so the index
// is 7. Fifteen bits from each fill 30, which an int holds.
int XYToIndex(int x, int y) {
    int index = 0;
    for (int bit = 0; bit < COORDINATE_BITS; ++bit)
        index |= (x >> bit & 1) << 2 * bit | (y >> bit & 1) << (2 * bit + 1);
    return index;
}

std::pair<int, int> IndexToXY(int index) {
    int x = 0, y = 0;
    for (int bit = 0; bit < COORDINATE_BITS; ++bit) {
        x |= (index >> 2 * bit & 1) << bit;
        y |= (index >> (2 * bit + 1) & 1) << bit;
    }
    return {x, y};
}

int LevelByX(int x) {
    return int(std::bit_width(unsigned(x)));
}

// A tile two levels above the cells covers 16 of them, so index 3 has cells 48 to 63.
CellRange GetArrayRange(int index, int level, int maxLevel) {
    const int length = 1 << 2 * (maxLevel - level);
    return {index * length, length};
}

// A row has one vertex more than it has cells. With maxLevel 2 that is 5, so tile (1, 0) of level
// 1 has the corners 2, 4, 12 and 14.
std::array<int, 4> GetTileVertices(int x, int y, int level, int maxLevel) {
    const int across = 1 << (maxLevel - level);
    const int up = across * ((1 << maxLevel) + 1);
    const int first = x * across + y * up;
    return {first, first + across, first + up, first + up + across};
}

std::array<int, 4> GetVerticesByXY(int x, int y, int maxLevel) {
    return GetTileVertices(x, y, maxLevel, maxLevel);
}

} // namespace Orvane::ObjUtils
