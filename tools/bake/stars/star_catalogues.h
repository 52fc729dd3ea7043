/// Readers of the three lists that the sky is made from.
#pragma once

#include "bake/framework/io.h"
#include "engine/base/vector.h"

namespace Bake {

struct Star {
    /// Such as "alOri" for Alpha Orionis; empty in the list of bright stars.
    std::string designation;
    /// A unit vector in the star files' left-handed frame: X to the galactic centre, Y to galactic longitude 270
    /// degrees, Z to the north galactic pole.
    Engine::Vector3 direction;
    float magnitude = 0;
    /// Both are 0 where the list does not tell.
    float lightYears = 0;
    float kelvin = 0;
};

struct NamedStar {
    std::string name;
    Star star;
    /// In solar radii.
    float radius = 0;
};

/// The naked-eye stars: directions, magnitudes and rough temperatures.
std::vector<Star> ReadBrightStars(const Path& file);
/// sefstars.txt: designations, exact directions, magnitudes and distances. An object whose parallax is missing or too
/// small to measure keeps its place, with a distance of 0.
std::vector<Star> ReadMeasuredStars(const Path& file);
/// Our own list, each star completed from `measured`; a distance of its own overrides the parallax.
std::vector<NamedStar> ReadNamedStars(const Path& file, std::span<const Star> measured);

} // namespace Bake
