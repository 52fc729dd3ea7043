/// Shares the assets of bundle files. A file is opened once however many of its assets are wanted, and stays open
/// until the last of them is given back. Main thread only.
#pragma once

#include "loading/bundles/asset.h"

#include <string>

namespace Orvane::AssetBundleLoader {

/// Calls back in a later frame: with nothing, or with an asset that the receiver gives back through UnloadAsset.
void LoadAsset(const std::string& path, const std::string& name, AssetKind kind, std::function<void(Asset)> complete);
/// Ignores what it did not load.
void UnloadAsset(const Asset& asset);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeAssetBundleLoaderParts();

} // namespace Orvane::AssetBundleLoader
