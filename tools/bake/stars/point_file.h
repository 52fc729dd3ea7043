/// The format of the point clouds: a count, then a position, a colour and a size for each point.
#pragma once

#include "engine/base/files.h"
#include "engine/base/vector.h"

namespace Bake {

/// A light-year in scene units (Earth radii).
constexpr double LIGHT_YEAR = 9.4607304725808e12 / 6371;
/// The radius of the scene's star sphere, which the scales of both clouds derive from (`AstroConstants`).
constexpr double STAR_DISTANCE = 2.3455e8;

struct CloudPoint {
    Engine::Vector3 position;
    /// Red, green and blue in 0..1.
    Engine::Vector3 color;
    float size = 0;
};

Engine::Bytes EncodePoints(std::span<const CloudPoint> points);

/// How a star of this surface temperature looks, with the brightest channel at 1.
Engine::Vector3 StarColor(float kelvin);

} // namespace Bake
