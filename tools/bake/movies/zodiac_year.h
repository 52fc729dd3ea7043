/// The motion of the movie of the ecliptic and the zodiac that follows the sky, written into its stage by the bake so
/// that what is seen agrees with what is said: the Earth on its orbit by our own ephemeris, the direction from it
/// through the Sun, and the ecliptic, the zodiac band, the zodiac pictures and the sky's labels where the star field
/// has their stars. Only the cameras and the props are written by hand.
#pragma once

#include "bake/movies/zodiac_figures.h"

#include <nlohmann/json.hpp>

#include <span>

namespace Bake::ZodiacYear {

/// Stage units: the radius of the Earth's drawn orbit, and of the sphere on which the sky's props lie. The sky's props
/// are drawn by the star camera, which stands at the middle, so they stand exactly before their stars.
inline constexpr double ORBIT_RADIUS = 10;
inline constexpr double SKY_RADIUS = 300;

/// The stage's unit vector (left-handed, Y up the ecliptic's north pole) to an ecliptic longitude and latitude of
/// J2000 in degrees, as the star field draws that direction.
Engine::Vector3 SkyDirection(double longitude, double latitude);

/// A moment of the year's schedule: a frame, and the Sun's ecliptic longitude seen from the Earth in degrees,
/// counted on through the turn.
struct SunKey {
    double frame = 0, longitude = 0;
};

/// The Sun's longitude at the schedule's moments: near the spring point at the start, at it while it is named, then
/// once round, at the middle of each zodiac picture (longitudes in `figures`' order) while the picture shows.
std::vector<SunKey> Schedule(std::span<const PlacedFigure> figures);

/// Adds the generated places and curves to the stage of "Movie07", whose length is `frames` at `frameRate`. Throws,
/// naming it, when the stage lacks an object that they drive.
void Generate(nlohmann::ordered_json& stage, int frames, float frameRate, std::span<const PlacedFigure> figures);

} // namespace Bake::ZodiacYear
