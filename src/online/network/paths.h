/// The base addresses of the servers, from the settings that docs/servers.md lists. None ends in a slash. An address
/// that is not set is empty, and nothing is then requested from that server.
#pragma once

#include <string>

namespace Orvane::Paths {

/// Static content.
std::string ServerURL();
/// The main document database.
std::string CouchServerURL();
std::string SatellitesCouchServerURL();
std::string PackStorageURL();

/// These include the path that the service has on its host.
std::string ConfigServerURL();
std::string RateServerURL();
std::string GalleryServerURL();
std::string GalleryAttachmentsURL();

/// An article's address, on the host of the setting "servers.encyclopedia" when that is set. Without it the article
/// is fetched from where its address points, and only when the user asks to read it.
std::string EncyclopediaURL(const std::string& articleUrl);

} // namespace Orvane::Paths
