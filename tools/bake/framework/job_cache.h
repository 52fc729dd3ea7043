/// The finished jobs of all the user's build folders, one folder for each key. Safe across threads and processes.
#pragma once

#include "bake/framework/settings.h"

#include <functional>

namespace Bake {

class JobCache {
public:
    explicit JobCache(Path folder);

    /// The folder of a finished job. If there is none, `make` fills a new one, while others who ask for the same key
    /// wait. A `make` that throws or is interrupted leaves nothing that counts as finished.
    Path Obtain(const std::string& key, const std::function<void(const Path& folder)>& make) const;

    /// Deletes what has not been used for weeks, and the least recently used of the rest when the cache is large.
    void Prune() const;

private:
    Path _folder;
};

} // namespace Bake
