#include "core/lifecycle/memory_warning_listener.h"

#include <malloc.h>

namespace Orvane {

void MemoryWarningListener::WarningCallback() {
    UnloadUnusedResources.Raise();
    malloc_trim(0);
}

} // namespace Orvane
