#include "core/start_core.h"

#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/memory_warning_listener.h"

namespace Orvane {

void StartCore() {
    Dispatcher::Instance()->Ensure();
    MemoryWarningListener::Instance();
}

} // namespace Orvane
