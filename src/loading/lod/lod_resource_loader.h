/// Loads meshes, textures, materials and object templates by name and level of detail (LOD). What is loaded already
/// is shared; a LOD that is missing falls back to coarser ones, and last to the name without a LOD.
///
/// Every operation answers a work. If that is completed on return it holds the result, and the callback is never
/// called. Otherwise the callback comes once, in a later frame, unless the work is canceled; bind it to its owner. The
/// result is empty when nothing was found. Main thread only.
#pragma once

#include "loading/lod/lod_resource_load_work.h"
#include "loading/lod/lod_resource_loader_helper.h"
#include "loading/queues/async_work_queue.h"

namespace Orvane {

class LodResourceLoader : public Engine::Tracked {
public:
    template <class Result>
    using Callback = std::function<void(const Result&)>;

    static LodResourceLoader& MainLoader();

    LodResourceLoaderHelper Helper;

    LoadWork<LodMesh> LoadMeshAsync(const LodResourceLoadParams& mesh, Callback<LodMesh> callback = {});
    LoadWork<LodTexture> LoadTextureAsync(const LodResourceLoadParams& texture, Callback<LodTexture> callback = {});
    /// A template has no default source.
    LoadWork<LodGameObject> LoadGameObjectAsync(const LodResourceLoadParams& object,
                                                Callback<LodGameObject> callback = {});
    /// Each load makes a material of its own, and only the textures are shared. A slot whose texture is missing stays
    /// as it was.
    LoadWork<LodMaterial> LoadMaterialAsync(const LodMaterialLoadParams& material, Callback<LodMaterial> callback = {});
    /// A mesh without a name takes the material's.
    LoadWork<LodMeshAndMaterial> LoadMeshAndMaterialAsync(LodResourceLoadParams mesh,
                                                          const LodMaterialLoadParams& material,
                                                          Callback<LodMeshAndMaterial> callback = {});

    /// The same, one load at a time. What is cached skips the queue, except as a pair.
    LoadWork<LodMesh> EnqueueLoadMeshAsync(const LodResourceLoadParams& mesh, Callback<LodMesh> callback = {});
    LoadWork<LodTexture> EnqueueLoadTextureAsync(const LodResourceLoadParams& texture,
                                                 Callback<LodTexture> callback = {});
    LoadWork<LodGameObject> EnqueueLoadGameObjectAsync(const LodResourceLoadParams& object,
                                                       Callback<LodGameObject> callback = {});
    LoadWork<LodMaterial> EnqueueLoadMaterialAsync(const LodMaterialLoadParams& material,
                                                   Callback<LodMaterial> callback = {});
    LoadWork<LodMeshAndMaterial> EnqueueLoadMeshAndMaterialAsync(const LodResourceLoadParams& mesh,
                                                                 const LodMaterialLoadParams& material,
                                                                 Callback<LodMeshAndMaterial> callback = {});

    /// The loads that have not started never deliver.
    void ClearLoadQueue() { _loadQueue.Clear(); }
    bool IsProcessingEnqueuedLoads() const { return _loadQueue.IsProcessing(); }

private:
    /// Tries the candidates from `next` on, until one gives a resource.
    void LookUp(const LoadWork<AnyLodResource>& work, const LodResourceLoadParams& request, AssetKind type,
                std::size_t next);
    template <class Result>
    LoadWork<Result> LoadSimpleResourceAsync(const LodResourceLoadParams& request, AssetKind type,
                                             Callback<Result> callback);
    /// With `atOnce` the load does not wait for its turn.
    template <class Result, class Load>
    LoadWork<Result> EnqueueLoadResource(bool atOnce, Load load, Callback<Result> callback);

    AsyncWorkQueue _loadQueue;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeLodResourceLoaderParts();

} // namespace Orvane
