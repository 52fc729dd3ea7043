/// The zodiac's stick figures of assets/source/movies/zodiac.txt, and where their stars stand on the ecliptic sphere.
#pragma once

#include "bake/imaging/recipe.h"
#include "bake/stars/star_catalogues.h"

namespace Bake {

/// The measured star list that the figures name their stars from.
inline constexpr const char* ZODIAC_STARS = "/usr/share/libswe/ephe/sefstars.txt";
/// Degrees of sky across a zodiac picture's width, at its centre.
inline constexpr float ZODIAC_PICTURE_SPAN = 60;

struct ZodiacFigure {
    /// The picture's name, such as "pict01", and the label key of its constellation's name.
    std::string picture, label;
    /// Each line runs through its stars in order; a line of one star draws only the star.
    std::vector<std::vector<std::string>> lines;
    /// Degrees of sky across its picture's width: more than the others' for a figure that reaches far from the
    /// ecliptic, so that its lines end at its stars rather than at the picture's edge.
    float span = ZODIAC_PICTURE_SPAN;
};

std::vector<ZodiacFigure> ReadZodiacFigures(const Path& file);

/// Ecliptic longitude and latitude of J2000 in degrees, longitude in 0..360, of a star file's direction.
Engine::Vector2 EclipticOf(Engine::Vector3 direction);
/// The star files' direction of an ecliptic longitude and latitude of J2000 in degrees: the inverse of EclipticOf.
Engine::Vector3 DirectionOfEcliptic(Engine::Vector2 ecliptic);

/// The stars of `figure` from `catalogue` by designation, in the order of first mention; throws naming a missing one.
std::vector<Star> StarsOf(const ZodiacFigure& figure, std::span<const Star> catalogue);

/// The figure's centre on the sky, as ecliptic longitude and latitude in degrees: the middle of its stars' extent.
Engine::Vector2 CentreOf(std::span<const Star> stars);

/// A figure with its stars, and the place of its picture: on the ecliptic, at the longitude of the figure's centre.
struct PlacedFigure {
    ZodiacFigure figure;
    std::vector<Star> stars;
    /// Degrees of J2000, in 0..360.
    float longitude = 0;
};

/// Every figure of `figuresFile` with its stars from the measured list `catalogue`, in the file's order.
std::vector<PlacedFigure> PlaceZodiacFigures(const Path& figuresFile, const Path& catalogue);

} // namespace Bake
