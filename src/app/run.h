/// One run of the app: makes every service and singleton that the app uses, in one stated order, on the running
/// application, and then opens the loading scene. The application ends them in the reverse order of their making,
/// after its scene is destroyed.
#pragma once

namespace Orvane::Skyloom {

class SkyloomRun {
public:
    /// Makes the run on the running application, which then owns it: once per run.
    static SkyloomRun& Start();

    SkyloomRun();
    SkyloomRun(const SkyloomRun&) = delete;
    SkyloomRun& operator=(const SkyloomRun&) = delete;
};

} // namespace Orvane::Skyloom
