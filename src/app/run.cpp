#include "app/run.h"

#include "app/run_application.h"
#include "app/scene_changes.h"
#include "app/skyloom_app.h"
#include "core/start_core.h"
#include "engine/runtime/application.h"
#include "interface/interface_parts.h"
#include "loading/loading_parts.h"
#include "movies/movies_parts.h"
#include "online/start_online.h"
#include "platform/platform_parts.h"
#include "render/render_parts.h"
#include "scene/scene_parts.h"
#include "ui/ui_parts.h"
#include "views/views_parts.h"

namespace Orvane::Skyloom {

SkyloomRun& SkyloomRun::Start() {
    return Engine::Application::Make<SkyloomRun>();
}

// Every part that a run of the app keeps, bottom up: each layer's list, then the app's own. Each part may read the
// ones above it when it is made; they end in the reverse order, after the scene, so that none outlives a part it uses.
SkyloomRun::SkyloomRun() {
    // The core's parts, the calendar's clock, the dispatcher and the memory warnings: every other layer stands on them.
    StartCore();
    // The crash reports and the embedding's answers, which every layer above reports to or asks.
    MakePlatformParts();
    // The work queues before the online services, whose downloads and packs load through them.
    MakeLoadingParts();
    Service::MakeOnlineParts();
    // The toolkit's parts before the platform's start, which connects the usage reports to the analytics.
    Interface::MakeUiParts();
    MakeRenderParts();
    MakeSceneParts();
    MakeViewsParts();
    MakeMoviesParts();
    MakeInterfaceParts();
    // The app's own: how scene changes and the loading screen are followed.
    MakeSceneChangesParts();
    RunApplication::MakeParts();

    // Wiring the layers makes the singletons that the start needs, in this order: the crash reports' hook-up, the
    // analytics, the remote configuration, the internet checker (through the store) and the launch links. The other
    // singletons are scene components that come with their first user.
    ConnectSkyloom();
    OpenSkyloom();
}

} // namespace Orvane::Skyloom
