/// Holds a stage to what its movie's script addresses, for the bake and the tests.
#pragma once

#include "movies/scripts/script_paths.h"
#include "movies/stage/stage_file.h"

namespace Orvane::Skyloom::Movies {

/// One line for each path of the script that the stage lacks or cannot serve, and for a track timeline that ends
/// elsewhere than on the clip's last frame; each names the movie. Empty when the stage fits.
std::vector<std::string> CheckScript(const StageFile& stage, const ScriptTracks& script);

} // namespace Orvane::Skyloom::Movies
