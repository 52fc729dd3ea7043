/// Conveniences around the level-of-detail loader.
#pragma once

#include "loading/lod/lod_resource_cache.h"
#include "loading/lod/lod_resource_load_work.h"

namespace Orvane::LodResourceLoaderExtensions {

/// Takes the work of a load that was started without a callback, and keeps its result cached for good:
/// `LoadAndMakePersistent(loader.LoadMeshAsync({"Models/Probe", 0}), callback)`. The loader's rule for callbacks holds.
template <class Result>
LoadWork<Result> LoadAndMakePersistent(LoadWork<Result> work,
                                       typename LodResourceLoadWork<Result>::Callback callback = {}) {
    if (work->IsCompleted())
        LodResourceCache::AddPersistentResource(work->LoadedResource());
    work->SetCallback([callback = std::move(callback)](const Result& resource) {
        LodResourceCache::AddPersistentResource(resource);
        if (callback)
            callback(resource);
    });
    return work;
}

} // namespace Orvane::LodResourceLoaderExtensions
