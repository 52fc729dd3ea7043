/*
 * Makes, reads and lists files for the online tests, and drives the engine while asynchronous
 * network work runs. Await and Requests keep stepping the app until a callback has fired or the
 * server's log is long enough; Download is Await around one LoadWithEtag call. The constructor and
 * Restart both finish with Runs::Online, so a restarted app is set up like a new one.
 */
#include "online/online_fixture.h"

#include "engine/base/random.h"
#include "support/basics/runs.h"

#include <zip.h>

namespace Testing {

namespace fs = std::filesystem;

void Write(const Path& file, std::string_view content) {
    // A true result means failure. The assertion leaves just this function, so the calling test
    // goes on after it.
    ASSERT_FALSE(Engine::Files::WriteAtomically(file, content)) << file;
}

std::string Read(const Path& file) {
    return Engine::Files::ReadText(file).value_or("(missing)");
}

std::set<std::string> FilesIn(const Path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().parent_path().filename() != "Reports")
            files.insert(entry.path().lexically_relative(folder));
    return files;
}

std::string Noise(std::size_t size, int seed) {
    Engine::Random random(seed);
    std::string bytes(size, 0);
    std::ranges::generate(bytes, [&] { return char(random.NextBits()); });
    return bytes;
}

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    const TemporaryFolder folder;
    zip_t* archive = zip_open((folder / "a.zip").c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, content] : entries) {
        // libzip keeps a pointer to the content and does not copy it, so the entries must live
        // until zip_close, which writes the archive.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_set_file_compression(archive, zip_file_add(archive, name.c_str(), source, 0), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    return Read(folder / "a.zip");
}

OnlineTest::OnlineTest(const DriverOptions& options) : app(options) {
    Testing::Runs::Online();
}

void OnlineTest::Restart() {
    app.Restart();
    Testing::Runs::Online();
}

Path OnlineTest::UseOwnPackage() {
    const Path package = app.Host().home / "package";
    Write(package / "streaming/versions.json", Read(DataDir() / "streaming/versions.json"));
    fs::create_directory_symlink(DataDir() / "resources", package / "resources");
    app.Host().services.folders.packaged = package;
    return package / "streaming";
}

DownloadStatus OnlineTest::Download(const std::string& url, const Path& file, std::size_t maxBytes) {
    return Await([&](const auto& done) { Orvane::Network::DownloadFile::LoadWithEtag(url, file, maxBytes, done); });
}

DownloadStatus OnlineTest::Await(const std::function<void(Orvane::Network::DownloadFile::CompleteDelegate)>& start) {
    std::optional<DownloadStatus> result;
    start([&](DownloadStatus status) { result = status; });
    EXPECT_TRUE(app.StepUntil([&] { return result.has_value(); }));
    // After a timeout there is no status, and value() throws instead of returning an invented one.
    return result.value();
}

std::vector<std::string> OnlineTest::Requests(const Nginx& server, std::size_t count) {
    // The answer may hold more than `count`, so a test that compares the whole list also catches
    // extra requests.
    EXPECT_TRUE(app.StepUntil([&] { return server.Requests().size() >= count; }));
    return server.Requests();
}

} // namespace Testing
