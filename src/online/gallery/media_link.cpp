#include "online/gallery/media_link.h"

#include "engine/base/strings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Orvane::Service::Gallery {

std::optional<MediaLink> MediaLink::FromJson(const Json& json) {
    using JsonDocument::Text;
    const auto rel = Text(json, "rel");
    if (!rel || !json.contains("href"))
        return std::nullopt;
    MediaLink link{.Title = Text(json, "title").value_or(""), .Url = Text(json, "href").value_or("")};
    for (const std::string_view relation : Engine::Strings::Split(*rel, ' '))
        link.Relations.push_back(Engine::Strings::ToLowerAscii(relation));
    return link;
}

bool MediaLink::Has(std::string_view relation) const {
    return !Url.empty() && std::ranges::find(Relations, relation) != Relations.end();
}

} // namespace Orvane::Service::Gallery
