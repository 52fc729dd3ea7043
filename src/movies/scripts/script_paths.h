/// What a movie script addresses in its stage, as plain constant tables, so that the bake can check every stage
/// against its script without running it.
#pragma once

#include <span>
#include <string_view>

namespace Orvane::Skyloom::Movies {

/// What the script does with the object at a path.
enum class PathUse {
    /// It reads or switches the object.
    Object,
    /// It takes the object's camera.
    Camera,
};

struct ScriptPath {
    std::string_view path;
    PathUse use = PathUse::Object;
};

/// A key of a script's track: a frame of the 24-a-second grid and a value.
struct ScriptKey {
    int frame = 0;
    float value = 0;
};

struct ScriptTracks {
    std::string_view movie;
    std::span<const ScriptPath> paths;
    /// The last frame that any of its tracks keys; none when it has no tracks.
    int lastFrame = 0;
};

} // namespace Orvane::Skyloom::Movies
