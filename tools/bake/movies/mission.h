/// The motion of the mission movie, computed from our own astronomy: the planets at their places on the mission's
/// dates, the craft's cruise as a chain of Keplerian arcs between its encounters, and the day counter.
#pragma once

#include <nlohmann/json.hpp>

namespace Bake {

/// Adds to `stage` (movie 8's stage, with its "frames" and "frameRate") the generated objects and curves, and places
/// the authored markers of the encounters. Throws when an authored object it needs is missing.
void AddMissionMotion(nlohmann::ordered_json& stage);

} // namespace Bake
