/// The engine with the core started, a packaged folder of its own, and servers to talk to.
#pragma once

#include "online/network/download_file.h"
#include "support/basics/logged_errors.h"
#include "support/basics/recorded_usage.h"
#include "support/engine/engine_driver.h"
#include "support/servers/nginx.h"

#include <gmock/gmock.h>
#include <set>

namespace Testing {

using Path = std::filesystem::path;
using Orvane::Network::DownloadFile::DownloadStatus;

void Write(const Path& file, std::string_view content);
/// "(missing)" when it cannot be read.
std::string Read(const Path& file);
/// Every file under a folder, relative to it, apart from the usage reports.
std::set<std::string> FilesIn(const Path& folder);
/// Bytes that neither repeat nor compress.
std::string Noise(std::size_t size, int seed = 1);
/// The bytes of an archive of these names and contents, stored without compression.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries);

class OnlineTest : public testing::Test {
protected:
    explicit OnlineTest(const DriverOptions& options = {.graphics = false});

    void Restart();
    /// Replaces the app's packaged data by an almost empty folder, and answers its "streaming" folder.
    Path UseOwnPackage();
    Engine::Settings& Settings() { return app.Host().services.settings; }
    Path Data() { return app.Host().services.folders.data; }
    Path Cache() { return app.Host().services.folders.cache; }

    /// LoadWithEtag, to its end.
    DownloadStatus Download(const std::string& url, const Path& file, std::size_t maxBytes = std::size_t{1} << 20);
    /// Waits for the operation that `start` starts.
    DownloadStatus Await(const std::function<void(Orvane::Network::DownloadFile::CompleteDelegate)>& start);
    /// Waits until the server has logged that many.
    std::vector<std::string> Requests(const Nginx& server, std::size_t count);

    /// For a server to serve.
    TemporaryFolder tree;
    EngineDriver app;
};

} // namespace Testing
