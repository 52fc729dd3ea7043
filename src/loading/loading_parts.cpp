#include "loading/loading_parts.h"

#include "loading/bundles/asset_bundle_loader.h"
#include "loading/bundles/engine_resources_loader.h"
#include "loading/lod/lod_resource_cache.h"
#include "loading/lod/lod_resource_loader.h"
#include "loading/queues/async_work_queue.h"
#include "loading/queues/background_work_queue.h"
#include "loading/textures/texture_manager.h"

namespace Orvane {

void MakeLoadingParts() {
    // The queues before the loaders that hand them work; they end after them, once nothing can queue more.
    MakeBackgroundWorkQueueParts();
    MakeAsyncWorkQueueParts();
    AssetBundleLoader::MakeAssetBundleLoaderParts();
    EngineResourcesLoader::MakeEngineResourcesLoaderParts();
    MakeTextureManagerParts();
    LodResourceCache::MakeLodResourceCacheParts();
    MakeLodResourceLoaderParts();
}

} // namespace Orvane
