#include "online/network/lod_downloads.h"

#include "loading/lod/lod_resource_loader.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"

namespace Orvane {
namespace {

/// A bundle of meshes and textures for one level of detail, beside what a bundle may unpack to.
constexpr std::size_t MAX_BUNDLE_BYTES = std::size_t{512} << 20;

} // namespace

void ConnectLodDownloads(LodResourceLoader& loader) {
    loader.Helper.DefaultServerPrefix = Paths::ServerURL();
    loader.Helper.Download = [](const std::string& url, const std::filesystem::path& path, std::function<void()> done) {
        Network::DownloadFile::EnqueueLoadWithCheck(url, path, MAX_BUNDLE_BYTES,
                                                    [done = std::move(done)](auto /*status*/) { done(); });
    };
}

} // namespace Orvane
