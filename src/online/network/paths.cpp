/*
 * Builds the server addresses from settings through one helper, which cuts trailing slashes and
 * adds a service's path only to an address that is set. An article's address keeps its path and
 * query and changes only its host.
 */
#include "online/network/paths.h"

#include "engine/host/host.h"

namespace Orvane::Paths {
namespace {

std::string Address(std::string_view setting, std::string_view path = {}) {
    std::string base = Engine::Host::Current().settings.Text(setting);
    // For an empty or all-slash text the search gives npos, and npos + 1 wraps to 0, so everything
    // is erased. "host//" becomes "host".
    base.erase(base.find_last_not_of('/') + 1);
    return base.empty() ? base : base.append(path);
}

} // namespace

std::string ServerURL() {
    return Address("servers.content");
}

std::string CouchServerURL() {
    return Address("servers.documents");
}

std::string SatellitesCouchServerURL() {
    return Address("servers.satellites");
}

std::string PackStorageURL() {
    return Address("servers.packs");
}

std::string ConfigServerURL() {
    return Address("servers.config", "/orvane-config");
}

std::string RateServerURL() {
    return Address("servers.rate", "/orvane-rate");
}

std::string GalleryServerURL() {
    return Address("servers.gallery", "/-");
}

std::string GalleryAttachmentsURL() {
    return Address("servers.galleryFiles", "/orvane-gallery-v2");
}

std::string EncyclopediaURL(const std::string& articleUrl) {
    const std::string host = Address("servers.encyclopedia");
    const std::size_t scheme = articleUrl.find("://");
    if (host.empty() || scheme == std::string::npos)
        return articleUrl;
    const std::size_t path = articleUrl.find('/', scheme + 3);
    return host + (path == std::string::npos ? "/" : articleUrl.substr(path));
}

} // namespace Orvane::Paths
