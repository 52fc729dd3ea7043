/// Shares packaged meshes, pictures and registered templates among counted users. Unlike the engine's own caches it
/// decodes on a worker, and frees an asset with its last user. A name that is not found is logged. Main thread only.
#pragma once

#include "loading/bundles/asset.h"

#include <string>

namespace Orvane::EngineResourcesLoader {

/// Calls back in a later frame. The receiver of an asset gives it back through Unload.
void LoadAsync(const std::string& name, std::function<void(Asset)> complete);
Asset Load(const std::string& name);
/// Ignores what it did not load.
void Unload(const Asset& asset);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeEngineResourcesLoaderParts();

} // namespace Orvane::EngineResourcesLoader
