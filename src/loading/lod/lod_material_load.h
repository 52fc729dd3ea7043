/// Builds a material for the level-of-detail loader, by loading a texture for each slot that its shader has, in turn.
#pragma once

#include "loading/lod/lod_resource_loader.h"

namespace Orvane::LodMaterialLoad {

/// The result holds the textures' handles. Canceling lets go of those that have arrived.
LoadWork<LodMaterial> Start(LodResourceLoader& loader, const LodMaterialLoadParams& request);
/// Whether Start would be done at once: all textures are cached, or there is no such shader.
bool NeedsNoLoading(const LodResourceLoaderHelper& helper, const LodMaterialLoadParams& request);

} // namespace Orvane::LodMaterialLoad
