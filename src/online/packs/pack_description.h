/// One entry of the pack catalogue, whose format docs/servers.md gives.
#pragma once

#include "online/json_document.h"

#include <vector>

namespace Orvane::Service {

struct PackDescription {
    struct File {
        /// Relative to the storage folder.
        std::string name;
        std::int64_t size = 0;
    };

    /// Throws for a malformed entry, and for an id or a file name that would leave the storage folder.
    static PackDescription FromJson(const Json& json);

    std::string id, title;
    std::vector<File> files;
    /// Ids of the packs that are installed with this one.
    std::vector<std::string> children;
    /// For the list of packs: whether it opens something, is hidden until installed, and reacts to the user.
    bool canOpen = false, hidden = false, enabled = true;
};

} // namespace Orvane::Service
