/// A body's own frame: north is +Y, longitude 0 is +X and 90 degrees east is +Z. Maps are equirectangular, with
/// north up, east to the right and longitude 0 in the middle.
#pragma once

#include "engine/base/vector.h"

namespace Bake {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Mathf::DEG_TO_RAD;
using Engine::Mathf::PI;

/// Both angles in degrees.
inline Vector3 DirectionOf(float latitude, float longitude) {
    const float lat = latitude * DEG_TO_RAD, lon = longitude * DEG_TO_RAD;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

inline Vector3 DirectionOf(Vector2 uv) {
    return DirectionOf(uv.y * 180 - 90, uv.x * 360 - 180);
}

/// For a direction of any length.
inline Vector2 UvOf(Vector3 d) {
    return {std::atan2(d.z, d.x) / (2 * PI) + 0.5f, std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) / PI + 0.5f};
}

/// The level unit vector at `place` that points `degrees` anticlockwise from east.
inline Vector3 HeadingAt(Vector3 place, float degrees) {
    const float longitude = std::atan2(place.z, place.x);
    const Vector3 east{-std::sin(longitude), 0, std::cos(longitude)};
    return east * std::cos(degrees * DEG_TO_RAD) + Vector3::Cross(east, place) * std::sin(degrees * DEG_TO_RAD);
}

} // namespace Bake
