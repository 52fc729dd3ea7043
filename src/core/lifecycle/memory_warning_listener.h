/// Frees memory when the host says that it runs low.
#pragma once

#include "core/lifecycle/singleton.h"

namespace Orvane {

class MemoryWarningListener final : public Singleton<MemoryWarningListener> {
public:
    void WarningCallback();

    /// Caches connect here, and drop what nothing refers to.
    Engine::Event<> UnloadUnusedResources;

private:
    void OnLowMemory() override { WarningCallback(); }
};

} // namespace Orvane
