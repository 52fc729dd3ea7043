/// The last step of a level-of-detail load: one attempt, at one LOD and one source. Main thread only.
#pragma once

#include "loading/lod/lod_resource_load_work.h"
#include "loading/lod/lod_resource_loader_helper.h"

namespace Orvane::LodSources {

/// The request must name its source. The work is completed on return only when there is plainly nothing to load.
LoadWork<AnyLodResource> Load(const LodResourceLoaderHelper& helper, const LodResourceLoadParams& request,
                              AssetKind type);

} // namespace Orvane::LodSources
