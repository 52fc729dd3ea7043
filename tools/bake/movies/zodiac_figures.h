/// The zodiac's stick figures of assets/source/movies/zodiac.txt, and where their stars stand on the ecliptic sphere.
#pragma once

#include "bake/imaging/recipe.h"
#include "bake/stars/star_catalogues.h"

namespace Bake {

struct ZodiacFigure {
    /// The picture's name, such as "pict01", and the label key of its constellation's name.
    std::string picture, label;
    /// Each line runs through its stars in order; a line of one star draws only the star.
    std::vector<std::vector<std::string>> lines;
};

std::vector<ZodiacFigure> ReadZodiacFigures(const Path& file);

/// Ecliptic longitude and latitude of J2000 in degrees, longitude in 0..360, of a star file's direction.
Engine::Vector2 EclipticOf(Engine::Vector3 direction);

/// The stars of `figure` from `catalogue` by designation, in the order of first mention; throws naming a missing one.
std::vector<Star> StarsOf(const ZodiacFigure& figure, std::span<const Star> catalogue);

/// The figure's centre on the sky, as ecliptic longitude and latitude in degrees: the middle of its stars' extent.
Engine::Vector2 CentreOf(std::span<const Star> stars);

} // namespace Bake
