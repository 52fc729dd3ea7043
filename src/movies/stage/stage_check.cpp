/*
 * Looks up each path the script addresses with StageFile::Find and gathers the mismatches as lines
 * of text, rather than stopping at the first.
 */
#include "movies/stage/stage_check.h"

#include <fmt/format.h>

namespace Orvane::Skyloom::Movies {

// A missing object gets one line, without a second about its camera. A `lastFrame` of 0 or less
// skips the comparison of the two ends.
std::vector<std::string> CheckScript(const StageFile& stage, const ScriptTracks& script) {
    std::vector<std::string> problems;
    for (const ScriptPath& wanted : script.paths) {
        const StageObject* object = stage.Find(wanted.path);
        if (!object)
            problems.push_back(
                fmt::format("{}: the script addresses \"{}\", which the stage lacks", script.movie, wanted.path));
        else if (wanted.use == PathUse::Camera && !object->camera)
            problems.push_back(
                fmt::format("{}: the script takes the camera of \"{}\", which has none", script.movie, wanted.path));
    }
    // The player drives the tracks by the clip's progress, so both must end together.
    if (script.lastFrame > 0 && script.lastFrame != stage.frames)
        problems.push_back(fmt::format("{}: the script's tracks end at frame {}, the clip at frame {}", script.movie,
                                       script.lastFrame, stage.frames));
    return problems;
}

} // namespace Orvane::Skyloom::Movies
