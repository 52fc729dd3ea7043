/// The motion of the movie of the Earth and the Moon about their barycentre, written into its stage by the bake from
/// our own astronomy: the pair turns about the barycentre, whose depth inside the Earth is the true one, from the
/// Moon's mean distance by our lunar theory and the bodies' masses; the Earth's axis keeps its tilt and direction.
#pragma once

#include <nlohmann/json.hpp>

namespace Bake::EarthMoon {

/// The Earth and the Moon, in kilometres.
struct Pair {
    /// The Moon's mean distance from the Earth's centre: the semi-major axis of its orbit, the inverse of the mean of
    /// the inverse distance over a whole turn of the orbit's nodes.
    double distance = 0;
    /// The Earth's mass over the Moon's.
    double massRatio = 0;
    /// The barycentre's distance from the Earth's centre.
    double barycentre = 0;
};

const Pair& TheEarthAndTheMoon();

/// The Moon's place about the barycentre, degrees anticlockwise seen from the north, at seconds of the movie: slowly
/// to a halt on the line to the right, still while the arrows are shown, then twice round, and still once it is gone.
double TurnAt(double seconds);

/// Adds the generated places and curves to the stage of "Movie05" (with its "frames" and "frameRate"). Throws, naming
/// it, when the stage lacks an object that they drive.
void Generate(nlohmann::ordered_json& stage);

} // namespace Bake::EarthMoon
