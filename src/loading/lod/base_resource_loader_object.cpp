/*
 * Starts a load only when the needed LOD differs from the last target, and reports success through
 * LoadingComplete.
 */
#include "loading/lod/base_resource_loader_object.h"

namespace Orvane {

void BaseResourceLoaderObject::LoadResources() {
    const int needed = NeededLOD ? NeededLOD() : 0;
    if (std::exchange(_targetLOD, needed) == needed)
        return;
    _isLoading = true;
    // A fresh work for each target, so that canceling the old one leaves the new loads alone.
    std::exchange(_loadWork, CreateLoadWork<std::monostate>())->Cancel();
    LoadTargetLOD();
}

void BaseResourceLoaderObject::SetCacheZeroLodIsEnabled(bool enabled) {
    _cacheZeroLodIsEnabled = enabled;
    if (!enabled)
        ClearLodCache();
}

void BaseResourceLoaderObject::FinishLoad(bool succeeded) {
    _isLoading = false;
    if (succeeded && LoadingComplete)
        LoadingComplete(_targetLOD);
}

void BaseResourceLoaderObject::Update() {
    if (isAutoLoad)
        LoadResources();
}

} // namespace Orvane
