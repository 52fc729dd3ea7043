/// Where a bake reads and writes.
#pragma once

#include <filesystem>

namespace Bake {

using Path = std::filesystem::path;

struct Settings {
    /// The root of the repository.
    Path source;
    /// The app's data folder, which holds "resources" and "streaming".
    Path output;
    /// Where the bake notes which files each job put into `output`.
    Path records;
    /// A file touched just before the bake was compiled.
    Path stamp;
    /// A folder of `<body>.jpg` maps that take precedence; may be empty.
    Path extraMaps;
    /// Shared by all of the user's build folders: "jobs" holds finished jobs, "downloads" what scripts/setup fetched.
    Path cache;
    /// Whether a missing package is an error (the variable CI is "true") and not just a warning.
    bool strict = false;
    int threads = 1;

    /// From the `key=value` file that CMake writes beside the program, and from the environment.
    static Settings Read(const Path& file);
};

} // namespace Bake
