/// The motion of the movie of day, night and the seasons that follows geometry, written into its stage by the bake:
/// the Earth's turn about its tilted axis, its way round the orbit from one solstice or equinox to the next, the
/// view and the sunlight that keep the Sun to the Earth's left, and the clock's hand, which shows the solar time at the
/// meridian. Only the cameras and the props are written by hand.
#pragma once

#include <nlohmann/json.hpp>

namespace Bake::DayAndYear {

/// Degrees a second that the Earth turns through, west to east: one turn in eight seconds, but for the day's chapter,
/// where its noons are timed to the words.
inline constexpr double SPIN_RATE = 45;

/// The Earth's place on its orbit at `seconds`, in degrees anticlockwise seen from the north from its place at the
/// December solstice: 90 at the March equinox, 180 at the June solstice, 270 at the September equinox.
double OrbitAngleAt(double seconds);

/// Adds the generated curves to the stage of "Movie02", whose length is `frames` at `frameRate`. Throws, naming it,
/// when the stage lacks an object that the curves drive.
void Generate(nlohmann::ordered_json& stage, int frames, float frameRate);

} // namespace Bake::DayAndYear
