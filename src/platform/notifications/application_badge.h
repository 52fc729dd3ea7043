/// The number on the app's icon, which neither Android nor the desktop has.
#pragma once

#include "engine/base/log.h"

namespace Orvane::ApplicationBadge {

inline int GetApplicationBadgeNumber() {
    Engine::Log::Error("ApplicationBadge.GetApplicationBadgeNumber: Not implemented");
    return 0;
}

inline void SetApplicationBadgeNumber(int /*value*/) {
    Engine::Log::Error("ApplicationBadge.SetApplicationBadgeNumber: Not implemented");
}

} // namespace Orvane::ApplicationBadge
