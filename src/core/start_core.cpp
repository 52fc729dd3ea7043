#include "core/start_core.h"

#include "astronomy/time/date_time.h"
#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/memory_warning_listener.h"

namespace Orvane {

void StartCore() {
    DateTime::SetTimeSource([] { return Engine::Host::Current().clock->UtcNow(); });
    Engine::Application::Current().AtShutdown([] { DateTime::SetTimeSource(nullptr); });
    Dispatcher::Instance()->Ensure();
    MemoryWarningListener::Instance();
}

} // namespace Orvane
