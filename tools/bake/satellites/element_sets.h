/// Moves two-line element sets to another date, so that the packaged satellites fly whenever the app is built.
#pragma once

#include "bake/framework/io.h"

#include <chrono>

namespace Bake {

/// Reads sets of three lines (name, line 1, line 2) and answers them as the JSON document of the element-set server,
/// with their epoch at the start of `date`. Size, shape and tilt stay, node and perigee drift with the Earth's
/// flattening, and drag becomes zero: the orbits are of the right kind, but the places on them are illustrative.
std::string MoveElementSets(const Path& file, std::chrono::sys_days date);

} // namespace Bake
