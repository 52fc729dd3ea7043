/// Where the content packs are served and which versions this build needs, from "Store/TuneStore_android.json".
#pragma once

#include <string>

namespace Orvane::Service::TuneStore {

/// The remote option "storage_url", else the setting "servers.packs", else the packaged address; it may be empty.
std::string StorageURL();
/// -1 for a pack that is not listed.
int GetProductVersion(const std::string& id);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeTuneStoreParts();

} // namespace Orvane::Service::TuneStore
