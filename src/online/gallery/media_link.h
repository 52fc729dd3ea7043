/// One link of a gallery or news document.
#pragma once

#include "online/json_document.h"

#include <vector>

namespace Orvane::Service::Gallery {

struct MediaLink {
    /// None without "href" or "rel".
    static std::optional<MediaLink> FromJson(const Json& json);

    bool IsCanonical() const { return Has("canonical"); }
    bool IsRelated() const { return Has("related"); }
    bool IsAuthor() const { return Has("author"); }
    /// A link without an address has no relation.
    bool Has(std::string_view relation) const;

    std::string Title, Url;
    /// In lower case.
    std::vector<std::string> Relations;
};

} // namespace Orvane::Service::Gallery
