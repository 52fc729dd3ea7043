/// The six faces of a cube around the origin, in the order and the orientation that tiled surfaces use.
#pragma once

#include "engine/base/vector.h"

#include <string_view>

namespace Bake {

struct CubeFace {
    std::string_view name;
    /// The face's centre, and the directions in which its texture coordinates grow.
    Engine::Vector3 middle, right, up;

    constexpr Engine::Vector3 PointAt(Engine::Vector2 uv) const {
        return middle + right * (2 * uv.x - 1) + up * (2 * uv.y - 1);
    }
};

inline constexpr CubeFace CUBE_FACES[] = {
    {"zm", {0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {"xp", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"zp", {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {"xm", {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"yp", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {"ym", {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

} // namespace Bake
