/// Every setting the program reads from the user's settings file, with the range of each number.
#pragma once

#include "engine/host/settings.h"

#include <filesystem>
#include <span>

namespace Desktop {

/// Reads the settings file and warns of what in it is unknown, of the wrong type or out of range.
Engine::Settings LoadSettings(const std::filesystem::path& file);

} // namespace Desktop
