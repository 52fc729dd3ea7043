/// The runs that a test of each layer makes, as the app's run object does: the lists of that layer and of the layers
/// below it, bottom up, in the app's order. Hand one to the driver (`DriverOptions::makeRun`) so that a restart makes
/// it again. A part that the run did not make is an error at once, so a test names the layers that it uses.
#pragma once

#include "core/start_core.h"
#include "interface/interface_parts.h"
#include "loading/loading_parts.h"
#include "movies/movies_parts.h"
#include "online/start_online.h"
#include "platform/platform_parts.h"
#include "render/render_parts.h"
#include "scene/scene_parts.h"
#include "ui/ui_parts.h"
#include "views/views_parts.h"

namespace Testing::Runs {

inline void Core() {
    Orvane::StartCore();
}

inline void Platform() {
    Core();
    Orvane::MakePlatformParts();
}

inline void Loading() {
    Core();
    Orvane::MakeLoadingParts();
}

inline void Online() {
    Platform();
    Orvane::MakeLoadingParts();
    Orvane::Service::MakeOnlineParts();
}

inline void Ui() {
    Platform();
    Orvane::Interface::MakeUiParts();
}

inline void Render() {
    Core();
    Orvane::MakeRenderParts();
}

inline void Scene() {
    Online();
    Orvane::Interface::MakeUiParts();
    Orvane::MakeRenderParts();
    Orvane::Skyloom::MakeSceneParts();
}

inline void Views() {
    Scene();
    Orvane::Skyloom::MakeViewsParts();
}

inline void Movies() {
    Views();
    Orvane::Skyloom::MakeMoviesParts();
}

inline void Interface() {
    Movies();
    Orvane::Skyloom::MakeInterfaceParts();
}

} // namespace Testing::Runs
