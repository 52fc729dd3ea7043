/// For the targets whose readers look up the app's packaged files (style sheets, fonts): a host whose packaged
/// folder is the one that SKYLOOM_FUZZ_DATA names, as scripts/fuzz sets it to the baked data.
#pragma once

#include "engine/host/host.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzzing {

inline void UsePackagedData() {
    static Engine::Host host;
    const char* folder = std::getenv("SKYLOOM_FUZZ_DATA");
    if (!folder) {
        std::fputs("SKYLOOM_FUZZ_DATA must name the baked data (share/skyloom of a release build)\n", stderr);
        std::exit(2);
    }
    host.folders.packaged = folder;
    Engine::Host::SetCurrent(&host);
}

} // namespace Fuzzing
