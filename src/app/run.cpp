#include "app/run.h"

#include "app/skyloom_app.h"
#include "core/start_core.h"
#include "engine/runtime/application.h"

namespace Orvane::Skyloom {

SkyloomRun& SkyloomRun::Start() {
    return Engine::Application::Make<SkyloomRun>();
}

SkyloomRun::SkyloomRun() {
    StartCore();
    ConnectSkyloom();
    OpenSkyloom();
}

} // namespace Orvane::Skyloom
