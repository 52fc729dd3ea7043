/// The list of content packs, from the packaged "Store/packs.json". Packs that were asked for resume whenever the
/// network is confirmed. Main thread only.
#pragma once

#include "online/packs/store_entry.h"

#include <deque>

namespace Orvane::Service {

class StoreProvider : public Engine::Tracked {
public:
    static StoreProvider& Instance();

    StoreProvider();

    std::deque<StoreEntry>& StoreEntries() { return _entries; }
    StoreEntry* Find(std::string_view id);
    /// Also true for an id that no pack has.
    bool ItemInstalled(std::string_view id);
    /// The folder that holds "<Body>.index" and "<Body>.data" of a body's high-resolution surface; none unless the
    /// pack is installed and both files are there.
    std::optional<std::filesystem::path> SurfacePackFolder(std::string_view bodyName);

    void InternetConnectionExists();

private:
    void Add(PackDescription description);

    std::deque<StoreEntry> _entries;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeStoreProviderParts();

} // namespace Orvane::Service
