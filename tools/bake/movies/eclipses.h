/// The motion of the movie of shadows and eclipses that follows geometry, written into its stage by the bake: the
/// Earth's way round the Sun, the Moon's tilted orbit whose line of nodes keeps its direction in space (and turns back
/// by one year's regression at the end), the Moon's place from its elongation, new at each of the four places that
/// the movie names, and its shadow, always pointing away from the Sun. Only the cameras and the props are written by
/// hand.
#pragma once

#include <nlohmann/json.hpp>

namespace Bake::Eclipses {

/// The inclination of the Moon's orbit to the ecliptic (mean value), in degrees.
inline constexpr double INCLINATION = 5.145;
/// The nodes regress once in 18.61 years: degrees a year.
inline constexpr double NODE_REGRESSION = 360 / 18.61;

/// The Earth's place on its orbit at `seconds`, in degrees anticlockwise seen from the north, from its place in the
/// close views; the four new Moons fall at 90, 180, 270 and 360.
double OrbitAngleAt(double seconds);
/// The direction of the line of nodes, in the same degrees: 90 (pointing at the Sun at the places 90 and 270) until
/// the year is over, then turned back by a year's regression.
double NodesAt(double seconds);
/// The Moon's elongation east of the Sun, in degrees counted on through every turn: a whole number of turns at each
/// new Moon.
double ElongationAt(double seconds);

/// Adds the generated curves to the stage of "Movie03", whose length is `frames` at `frameRate`. Throws, naming it,
/// when the stage lacks an object that the curves drive.
void Generate(nlohmann::ordered_json& stage, int frames, float frameRate);

} // namespace Bake::Eclipses
