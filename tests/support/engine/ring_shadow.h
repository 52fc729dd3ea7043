/// Measuring the shadow a ringed globe's rings cast on it, in a picture of it.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/base/vector.h"

#include <cmath>
#include <optional>

namespace Testing {

/// Where the line from a point along a direction crosses the rings' plane (y = 0), how far from the centre; 0 for
/// none.
inline float RingPlaneCrossing(Engine::Vector3 from, Engine::Vector3 along) {
    if (from.y * along.y >= 0)
        return 0;
    const Engine::Vector3 at = from - along * (from.y / along.y);
    return std::hypot(at.x, at.z);
}

/// The mean brightness of places on the globe in the rings' shadow and of places in full Sun.
struct RingShadowOnGlobe {
    float shadowed = 0, lit = 0;
    int shadowedCount = 0, litCount = 0;
};

/// Over a globe squashed by `squash` along its pole (y), in its axes and equatorial radii, with the eye at `eye` and
/// the Sun towards `sun`: places whose sunward line crosses the B ring, the densest, against places it reaches
/// unhindered, at the same slant to the Sun, both in plain view with the rings not between them and the eye; each
/// place's brightness taken over the slant. `pixelOf(place)` gives a place's pixel, or nothing off the picture, and
/// `brightness(pixel)` the picture's brightness there.
template <class PixelOf, class BrightnessAt>
RingShadowOnGlobe SampleRingShadowOnGlobe(Engine::Vector3 eye, Engine::Vector3 sun, float squash, PixelOf pixelOf,
                                          BrightnessAt brightness) {
    using Engine::Quaternion, Engine::Vector3;
    RingShadowOnGlobe sample;
    for (int latitude = -80; latitude <= 80; latitude += 2)
        for (int longitude = 0; longitude < 360; longitude += 2) {
            const Vector3 p = Quaternion::Euler({0, float(longitude), 0}) * Quaternion::Euler({float(latitude), 0, 0}) *
                              Vector3::Forward();
            const Vector3 place{p.x, p.y * squash, p.z};
            const Vector3 normal = Vector3{p.x, p.y / squash, p.z}.Normalized();
            const Vector3 toEye = (eye - place).Normalized();
            const float slant = Vector3::Dot(normal, sun);
            const float across = RingPlaneCrossing(place, toEye);
            if (Vector3::Dot(normal, toEye) < 0.4f || slant < 0.35f || slant > 0.75f ||
                (across > 1.05f && across < 2.5f))
                continue;
            const std::optional<Engine::Vector2> pixel = pixelOf(place);
            if (!pixel)
                continue;
            const float reach = RingPlaneCrossing(place, sun);
            if (reach > 1.6f && reach < 1.8f) {
                sample.shadowed += brightness(*pixel) / slant;
                ++sample.shadowedCount;
            } else if (reach < 1.1f || reach > 2.45f) {
                sample.lit += brightness(*pixel) / slant;
                ++sample.litCount;
            }
        }
    return sample;
}

} // namespace Testing
