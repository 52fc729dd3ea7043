/*
 * Builds a pack from its catalogue entry and throws at the first unacceptable value, so a caller
 * gets a whole pack or none.
 */
#include "online/packs/pack_description.h"

#include "engine/base/files.h"

#include <nlohmann/json.hpp>

namespace Orvane::Service {

PackDescription PackDescription::FromJson(const Json& json) {
    using namespace JsonDocument;
    // Only the id is required here. A flag that cannot be read leaves the pack enabled, not hidden
    // and without anything to open.
    PackDescription pack{.id = RequiredText(json, "id", "a pack has no id"),
                         .title = Text(json, "title").value_or(""),
                         .children = Array(json, "children").get<std::vector<std::string>>(),
                         .canOpen = ToFlag(Member(json, "canOpen")).value_or(false),
                         .hidden = ToFlag(Member(json, "hidden")).value_or(false),
                         .enabled = ToFlag(Member(json, "enabled")).value_or(true)};
    if (!Engine::Files::IsPlainName(pack.id))
        throw std::runtime_error("the id " + pack.id + " is not a plain name");
    for (const Json& entry : Array(json, "files")) {
        // A size that cannot be read becomes 0, which the check below refuses, and the whole pack
        // with it.
        File file{RequiredText(entry, "name", "a file has no name"), Integer(entry, "size").value_or(0)};
        if (!Engine::Files::Inside("/storage", file.name) || file.size <= 0)
            throw std::runtime_error("the file " + file.name + " leaves its folder or has no size");
        pack.files.push_back(std::move(file));
    }
    return pack;
}

} // namespace Orvane::Service
