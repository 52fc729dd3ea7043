/// The loaded assets that are shared, by name, LOD and kind. An entry lives while handles count on it, or for as long
/// as it is persistent. Main thread only.
#pragma once

#include "loading/lod/lod_resource.h"

namespace Orvane::LodResourceCache {

struct CacheId {
    std::string name;
    OptionalLod lod;
    AssetKind type = AssetKind::None;

    std::string ToString() const;
    auto operator<=>(const CacheId&) const = default;
};

bool HasResource(const CacheId& id);
/// A new counted handle; empty when there is no such entry.
AnyLodResource GetCachedResource(const CacheId& id);
/// Enters a resource, unless another load was first, and answers a counted handle that reports `customLod`.
AnyLodResource IncrementResourceRefCountInCache(const AnyLodResource& resource, OptionalLod customLod);

/// False for an empty handle, and for a key that is persistent already.
bool AddPersistentResource(const AnyLodResource& resource);
bool RemovePersistentResource(const CacheId& id);
void RemoveAndDisposeUnusedPersistentResources();

/// Makes what this file keeps for a run; the run's list calls it.
void MakeLodResourceCacheParts();

} // namespace Orvane::LodResourceCache
