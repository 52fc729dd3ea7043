/*
 * Serves lookups from two tables: counted entries first, then persistent ones. A handle that goes
 * out carries a release that lowers the count of its key, so each increment is paired with one
 * decrement. AnyLodResource posts that release, so an entry can outlast its last handle for a
 * moment.
 */
#include "loading/lod/lod_resource_cache.h"

#include "engine/runtime/application.h"
#include "loading/bundles/identified_ref_counting.h"

namespace Orvane::LodResourceCache {
namespace {

struct Tables {
    IdentifiedRefCounting<CacheId, AnyLodResource> refCounting;
    std::map<CacheId, AnyLodResource> persistentResources;
};

Tables& TheTables() {
    return Engine::Application::Service<Tables>();
}

// Needs a handle that is not empty; the callers test that first.
CacheId IdOf(const AnyLodResource& resource) {
    return {resource.Name(), resource.Lod(), KindOf(resource.Value())};
}

AnyLodResource GetResource(const CacheId& id) {
    if (AnyLodResource counted = TheTables().refCounting.GetCachedObj(id))
        return counted;
    const auto found = TheTables().persistentResources.find(id);
    return found == TheTables().persistentResources.end() ? AnyLodResource() : found->second;
}

// `customLod` changes only what the new handle reports. The count stays on the original's own LOD:
// an original of LOD 1 with a `customLod` of 2 counts under 1.
AnyLodResource RefCountedLodResource(const AnyLodResource& original, OptionalLod customLod) {
    const CacheId id = IdOf(original);
    TheTables().refCounting.IncrementRefCount(id, original);
    return {original.Value(), original.Name(), customLod, [id] { TheTables().refCounting.DecrementRefCount(id); }};
}

} // namespace

std::string CacheId::ToString() const {
    // Indexed by the value of AssetKind, so the names must keep its order.
    constexpr const char* KINDS[] = {"None", "Mesh", "Texture", "Material", "GameObject"};
    return fmt::format("[CacheId: Name={}, Lod={}, Type={}]", name, lod ? std::to_string(*lod) : "", KINDS[int(type)]);
}

bool HasResource(const CacheId& id) {
    return bool(GetResource(id));
}

AnyLodResource GetCachedResource(const CacheId& id) {
    const AnyLodResource original = GetResource(id);
    return original ? RefCountedLodResource(original, original.Lod()) : original;
}

AnyLodResource IncrementResourceRefCountInCache(const AnyLodResource& resource, OptionalLod customLod) {
    if (!resource)
        return {};
    const AnyLodResource earlier = GetResource(IdOf(resource));
    return RefCountedLodResource(earlier ? earlier : resource, customLod);
}

bool AddPersistentResource(const AnyLodResource& resource) {
    return resource && TheTables().persistentResources.try_emplace(IdOf(resource), resource).second;
}

bool RemovePersistentResource(const CacheId& id) {
    return TheTables().persistentResources.erase(id) > 0;
}

void RemoveAndDisposeUnusedPersistentResources() {
    // Entries that GetCachedResource has handed out are in the counted table as well, and stay
    // there until those handles go.
    TheTables().persistentResources.clear();
}

void MakeLodResourceCacheParts() {
    Engine::Application::Make<Tables>();
}

} // namespace Orvane::LodResourceCache
