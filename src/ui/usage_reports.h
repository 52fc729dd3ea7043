/// What the toolkit tells the usage statistics. The app connects these to its analytics.
#pragma once

#include "engine/base/event.h"
#include "engine/runtime/application.h"

#include <string>

namespace Orvane::Interface {

struct UsageReports {
    /// Category, action, label, and whether the screen goes with it as a parameter.
    Engine::Event<const std::string&, const std::string&, const std::string&, bool> LogEvent;
    Engine::Event<const std::string&> LogScreen;

    static UsageReports& Instance() { return Engine::Application::Service<UsageReports>(); }
};

} // namespace Orvane::Interface
