/*
 * Answers a request for a single asset from the cache or, failing that, tries the helper's
 * candidates in turn until one loads, then shares it through the cache as a counted handle. The
 * Load methods begin at once, while the Enqueue ones go through _loadQueue, except where a check
 * finds everything cached. Canceling the returned work reaches down to the pending source load. A
 * work may be completed when it is returned; its callback is then not called, so the caller has to
 * look at IsCompleted.
 */
#include "loading/lod/lod_resource_loader.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "loading/lod/lod_material_load.h"
#include "loading/lod/lod_resource_cache.h"
#include "loading/lod/lod_sources.h"

namespace Orvane {
namespace {

bool IsCached(const LodResourceLoadParams& request, AssetKind type) {
    return LodResourceCache::HasResource({request.name, request.lod, type});
}

/// What stood in for another LOD is entered under both, so that the next request need not search again. The handle
/// reports the LOD that was found.
AnyLodResource Share(const AnyLodResource& loaded, OptionalLod requestedLod) {
    // With LOD 2 requested and LOD 1 found, and neither entered yet, the first call enters the
    // asset under 1 and answers a handle that reports 2. The second call takes its key from that
    // handle, so it enters it under 2 and answers one that reports 1. The entry under 2 thus holds
    // a count on the entry under 1.
    const AnyLodResource shared = LodResourceCache::IncrementResourceRefCountInCache(loaded, requestedLod);
    return loaded.Lod() == requestedLod ? shared
                                        : LodResourceCache::IncrementResourceRefCountInCache(shared, loaded.Lod());
}

} // namespace

LodResourceLoader& LodResourceLoader::MainLoader() {
    return Engine::Application::Service<LodResourceLoader>();
}

void LodResourceLoader::LookUp(const LoadWork<AnyLodResource>& work, const LodResourceLoadParams& request,
                               AssetKind type, std::size_t next) {
    // The list is made anew for each step, so `next` relies on Helper giving the same candidates
    // in the same order. If none of three loads, `next` runs 0, 1, 2, and at 3 the work completes
    // empty.
    const std::vector<LodResourceLoadParams> candidates = Helper.Candidates(request, type);
    if (next >= candidates.size()) {
        work->Complete();
        return;
    }
    work->Await(LodSources::Load(Helper, candidates[next], type),
                Engine::Bind(*this, [=, this](const AnyLodResource& loaded) {
                    if (loaded)
                        work->Complete(Share(loaded, request.lod));
                    else
                        LookUp(work, request, type, next + 1);
                }));
}

template <class Result>
LoadWork<Result> LodResourceLoader::LoadSimpleResourceAsync(const LodResourceLoadParams& request, AssetKind type,
                                                            Callback<Result> callback) {
    // The key is name, LOD and kind alone: a request with another sourceType or customFullName
    // gets the entry that is there.
    if (const AnyLodResource cached = LodResourceCache::GetCachedResource({request.name, request.lod, type}))
        return CompletedLoadWork(Result(cached));
    const auto lookup = CreateLoadWork<AnyLodResource>();
    LookUp(lookup, request, type, 0);
    auto work = CreateLoadWork<Result>();
    work->Await(lookup, [work](const AnyLodResource& loaded) { work->Complete(Result(loaded)); });
    work->SetCallback(std::move(callback));
    return work;
}

template <class Result, class Load>
LoadWork<Result> LodResourceLoader::EnqueueLoadResource(bool atOnce, Load load, Callback<Result> callback) {
    LoadWork<Result> work = atOnce ? load() : CreateLoadWork<Result>();
    if (!atOnce) {
        work->AddDependency(_loadQueue.EnqueueWork([work, load](const std::function<void()>& startNext) {
            // The queue moves on through startNext. A canceled work drops the step below that
            // would call it, so the canceling has to call it instead.
            const auto moveOnIfCanceled = std::make_shared<CallActionCancelable>(startNext);
            work->AddDependency(moveOnIfCanceled);
            // The step holds moveOnIfCanceled, since the work refers to it only weakly. Complete
            // clears the dependencies before it runs the callback, so startNext is called once,
            // even if that callback cancels the work.
            work->Await(load(), [work, startNext, moveOnIfCanceled](const Result& result) {
                // A callback that throws must not hold up the works queued behind this one.
                Engine::Log::Guarded("LodResourceLoader.EnqueueLoadResource: callback crash",
                                     [&] { work->Complete(result); });
                startNext();
            });
        }));
    }
    work->SetCallback(std::move(callback));
    return work;
}

LoadWork<LodMesh> LodResourceLoader::LoadMeshAsync(const LodResourceLoadParams& mesh, Callback<LodMesh> callback) {
    return LoadSimpleResourceAsync(mesh, AssetKind::Mesh, std::move(callback));
}

LoadWork<LodTexture> LodResourceLoader::LoadTextureAsync(const LodResourceLoadParams& texture,
                                                         Callback<LodTexture> callback) {
    return LoadSimpleResourceAsync(texture, AssetKind::Texture, std::move(callback));
}

LoadWork<LodGameObject> LodResourceLoader::LoadGameObjectAsync(const LodResourceLoadParams& object,
                                                               Callback<LodGameObject> callback) {
    return LoadSimpleResourceAsync(object, AssetKind::GameObject, std::move(callback));
}

LoadWork<LodMaterial> LodResourceLoader::LoadMaterialAsync(const LodMaterialLoadParams& material,
                                                           Callback<LodMaterial> callback) {
    // Each call builds its own material or fills the given one; only the textures are shared
    // through the cache.
    LoadWork<LodMaterial> work = LodMaterialLoad::Start(*this, material);
    work->SetCallback(std::move(callback));
    return work;
}

LoadWork<LodMeshAndMaterial> LodResourceLoader::LoadMeshAndMaterialAsync(LodResourceLoadParams mesh,
                                                                         const LodMaterialLoadParams& material,
                                                                         Callback<LodMeshAndMaterial> callback) {
    struct Parts {
        // Optional, to tell a part that has not come yet from one that came empty.
        std::optional<LodMesh> mesh;
        std::optional<LodMaterial> material;
    };
    if (mesh.name.empty())
        mesh.name = material.name;
    auto work = CreateLoadWork<LodMeshAndMaterial>();
    const auto receive = [work, parts = std::make_shared<Parts>()](auto part, const auto& result) {
        (*parts).*part = result;
        if (!parts->mesh || !parts->material)
            return;
        const LodMeshAndMaterial pair{*parts->mesh, *parts->material};
        work->Complete(pair ? pair : LodMeshAndMaterial());
    };
    // Each step gets its own copy of `receive`, but the copies share `parts`, so whichever comes
    // last completes the pair.
    work->Await(LoadMeshAsync(mesh), std::bind_front(receive, &Parts::mesh));
    work->Await(LoadMaterialAsync(material), std::bind_front(receive, &Parts::material));
    work->SetCallback(std::move(callback));
    return work;
}

LoadWork<LodMesh> LodResourceLoader::EnqueueLoadMeshAsync(const LodResourceLoadParams& mesh,
                                                          Callback<LodMesh> callback) {
    // Captures by value, since the queue may call this after the caller's parameters are gone.
    const auto load = [=, this] { return LoadMeshAsync(mesh); };
    return EnqueueLoadResource(IsCached(mesh, AssetKind::Mesh), load, std::move(callback));
}

LoadWork<LodTexture> LodResourceLoader::EnqueueLoadTextureAsync(const LodResourceLoadParams& texture,
                                                                Callback<LodTexture> callback) {
    const auto load = [=, this] { return LoadTextureAsync(texture); };
    return EnqueueLoadResource(IsCached(texture, AssetKind::Texture), load, std::move(callback));
}

LoadWork<LodGameObject> LodResourceLoader::EnqueueLoadGameObjectAsync(const LodResourceLoadParams& object,
                                                                      Callback<LodGameObject> callback) {
    const auto load = [=, this] { return LoadGameObjectAsync(object); };
    return EnqueueLoadResource(IsCached(object, AssetKind::GameObject), load, std::move(callback));
}

LoadWork<LodMaterial> LodResourceLoader::EnqueueLoadMaterialAsync(const LodMaterialLoadParams& material,
                                                                  Callback<LodMaterial> callback) {
    const auto load = [=, this] { return LoadMaterialAsync(material); };
    return EnqueueLoadResource(LodMaterialLoad::NeedsNoLoading(Helper, material), load, std::move(callback));
}

LoadWork<LodMeshAndMaterial> LodResourceLoader::EnqueueLoadMeshAndMaterialAsync(const LodResourceLoadParams& mesh,
                                                                                const LodMaterialLoadParams& material,
                                                                                Callback<LodMeshAndMaterial> callback) {
    const auto load = [=, this] { return LoadMeshAndMaterialAsync(mesh, material); };
    // Not looked up in the cache first: the pair goes through the queue even when both parts are
    // cached.
    return EnqueueLoadResource(false, load, std::move(callback));
}

void MakeLodResourceLoaderParts() {
    Engine::Application::Make<LodResourceLoader>();
}

} // namespace Orvane
