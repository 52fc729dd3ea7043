/*
 * Turns a temperature into a display colour and lays out a finished point list as bytes. The two
 * functions share no state; a point needs its colour before it is encoded.
 */
#include "bake/stars/point_file.h"

#include "scene/bodies/atlas/binary_records.h"

#include <algorithm>

namespace Bake {

using Engine::Vector3;

Engine::Bytes EncodePoints(std::span<const CloudPoint> points) {
    Orvane::Space::Planets::RecordWriter writer;
    writer.WriteInt(std::int32_t(points.size()));
    for (const CloudPoint& point : points) {
        writer.WriteVector(point.position);
        writer.WriteVector(point.color);
        writer.WriteFloat(point.size);
    }
    return writer.Content();
}

Vector3 StarColor(float kelvin) {
    // Planck's law at one wavelength for each primary, against a white of 6500 K.
    const auto channel = [kelvin](float micrometres) {
        constexpr float SECOND_RADIATION_CONSTANT = 14388;
        const float scale = SECOND_RADIATION_CONSTANT / micrometres;
        return std::expm1(scale / 6500) / std::expm1(scale / kelvin);
    };
    const Vector3 linear{channel(0.63f), channel(0.53f), channel(0.45f)};
    // Only the ratios count, so the largest channel becomes 1: at 3000 K blue is about 0.2 of red,
    // which the gamma lifts to 0.48. A temperature of 0 would make every channel 0 and this
    // division NaN.
    const Vector3 relative = linear / std::max({linear.x, linear.y, linear.z});
    constexpr float GAMMA = 1 / 2.2f;
    return {std::pow(relative.x, GAMMA), std::pow(relative.y, GAMMA), std::pow(relative.z, GAMMA)};
}

} // namespace Bake
