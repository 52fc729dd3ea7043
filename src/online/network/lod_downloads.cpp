#include "online/network/lod_downloads.h"

#include "loading/lod/lod_resource_loader.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"

namespace Orvane {

void ConnectLodDownloads(LodResourceLoader& loader) {
    loader.Helper.DefaultServerPrefix = Paths::ServerURL();
    loader.Helper.Download = [](const std::string& url, const std::filesystem::path& path, std::function<void()> done) {
        Network::DownloadFile::EnqueueLoadWithCheck(url, path, [done = std::move(done)](auto /*status*/) { done(); });
    };
}

} // namespace Orvane
