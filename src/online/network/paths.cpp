#include "online/network/paths.h"

#include "engine/host/host.h"

namespace Orvane::Paths {
namespace {

std::string Address(std::string_view setting, std::string_view path = {}) {
    std::string base = Engine::Host::Current().settings.Text(setting);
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

} // namespace Orvane::Paths
