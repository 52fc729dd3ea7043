/// The motion of the movie of the Moon's phases that follows geometry, written into its stage by the bake so that the
/// Moon's lit part always agrees with what the narration names: the Moon's place on its tilted orbit, the view from the
/// Earth that follows it, and the light of the small phase picture. Only the cameras and props are written by hand.
#pragma once

#include <nlohmann/json.hpp>

#include <span>

namespace Bake::MoonPhases {

/// A moment of the schedule: seconds of the movie and the Moon's elongation east of the Sun, in degrees, counted on
/// through every turn so that it only grows.
struct Elongation {
    float seconds = 0, degrees = 0;
};

/// The elongations at the phases' tags and headings, and the movie's first and last turns.
std::span<const Elongation> Schedule();
/// Between the schedule's moments the elongation moves smoothly and never backwards.
double ElongationAt(double seconds);
/// The Moon's ecliptic latitude for an elongation, in degrees: the orbit's 5.145-degree tilt, with its nodes a quarter
/// turn from the Sun so that the full Moon passes north of the Earth's shadow.
double LatitudeAt(double elongationDegrees);

/// Adds the generated curves to the stage of "Movie04", whose length is `frames` at `frameRate`. Throws, naming it,
/// when the stage lacks an object that the curves drive.
void Generate(nlohmann::ordered_json& stage, int frames, float frameRate);

} // namespace Bake::MoonPhases
