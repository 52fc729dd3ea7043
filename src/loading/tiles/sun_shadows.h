/// The spheres that may hide some of the Sun from a body, as the body shaders take them. Lengths are the body's radii
/// and directions its surface's axes; the shaders work out, for each point of the surface, how much of the Sun's disc
/// is hidden, and dim the light by it.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/graphics/material.h"

#include <array>

namespace Orvane {

struct SunShadows {
    struct Caster {
        /// The centre, and the radius in w; a radius of 0 casts nothing.
        Engine::Vector4 sphere;
        /// Gamma-encoded, what is left of the light where the Sun is wholly hidden: some sunlight bends round a body
        /// through its air, reddened.
        Engine::Color umbra = Engine::Color::Black();
    };

    std::array<Caster, 2> casters;
    /// The Sun's angular radius, in radians.
    float sunRadius = 0;

    /// What the Earth's air leaves in its umbra: sunlight bent through it, a dim copper that lights an eclipsed Moon.
    static constexpr Engine::Color EARTH_UMBRA{0.27f, 0.075f, 0.035f, 1};

    bool Any() const { return casters[0].sphere.w > 0 || casters[1].sphere.w > 0; }
    /// `toMeshAxes` turns the surface's axes into those of the mesh drawn with the material.
    void Apply(Engine::Material& material, Engine::Quaternion toMeshAxes = Engine::Quaternion::Identity()) const;
};

} // namespace Orvane
