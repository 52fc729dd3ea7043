/*
 * Lets caches drop their references before unloading unused assets, then returns free heap memory
 * to the system.
 */
#include "core/lifecycle/memory_warning_listener.h"

#include "engine/graphics/graphics.h"

#include <malloc.h>

namespace Orvane {

void MemoryWarningListener::WarningCallback() {
    UnloadUnusedResources.Raise();
    Engine::Graphics::UnloadUnusedAssets();
    malloc_trim(0);
}

} // namespace Orvane
