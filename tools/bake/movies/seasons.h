/// The motion of the movie of the tropics and the polar circles, written into its stage by the bake: the Earth on its
/// orbit about the Sun, its axis leaning by the obliquity of our own astronomy and keeping its direction all year, the
/// camera that follows it, and the places of each season's rays, lines and names, which follow from where the Sun
/// stands as seen from the Earth on the solstices and equinoxes.
#pragma once

#include <nlohmann/json.hpp>

namespace Bake::Seasons {

/// The four places of the Earth that the movie shows, in the order it shows them: the December solstice, the March
/// equinox, the June solstice and the September equinox.
struct Season {
    /// The prefix of its objects below "movie/sun_lines", and its name below "movie/names".
    const char *prefix, *name;
    /// The Earth's place on its orbit, degrees anticlockwise seen from the north from the December place.
    double longitude;
};
inline constexpr Season SEASONS[] = {{"w", "win", 0}, {"s", "spr", 90}, {"sum", "sum", 180}, {"a", "aut", 270}};

/// The Earth's place on its orbit at seconds of the movie, counted on through every turn.
double EarthAt(double seconds);

/// Adds the generated places and curves to the stage of "Movie06" (with its "frames" and "frameRate"). Throws, naming
/// it, when the stage lacks an object that they drive.
void Generate(nlohmann::ordered_json& stage);

} // namespace Bake::Seasons
