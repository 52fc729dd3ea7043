#include "online/network/download_file.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "loading/archives/zip.h"
#include "loading/queues/run_in_background.h"
#include "platform/sdk/crashlytics.h"

#include <fmt/chrono.h>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace Orvane::Network::DownloadFile {
namespace {

using Engine::HttpHeaders;

constexpr int HTTP_NOT_MODIFIED = 304;

struct Download {
    std::string url;
    Path path;
    std::size_t maxBytes = 0;
    HttpHeaders headers;
    CompleteDelegate complete;
    Validator isUsable;
};

struct DownloadQueue : BackgroundWorkQueue {};

/// A fresh name in the cache folder; whatever has that name goes with this object.
class TemporaryFile {
public:
    explicit TemporaryFile(const Path& folder) : _path(folder / NewGuid()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    ~TemporaryFile() { Utils::DeleteFileSafe(_path); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const Path& Name() const { return _path; }

private:
    static std::string NewGuid() {
        std::random_device random;
        std::string guid = "xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx";
        for (char& digit : guid)
            if (digit == 'x')
                digit = "0123456789abcdef"[random() % 16];
        return guid;
    }

    Path _path;
};

Path EtagPath(const Path& path) {
    return path.native() + ".etag";
}

std::optional<std::string> LoadEtagFromFile(const Path& path) {
    const auto etag = Utils::IsFileExists(path) ? Utils::ReadAllTextSafe(EtagPath(path)) : std::nullopt;
    return etag && (etag->starts_with('"') || etag->starts_with("W/\"")) ? etag : std::nullopt;
}

void SaveEtagToFile(const Path& path, const std::string& etag) {
    if (!etag.empty() && Utils::WriteAllTextSafe(EtagPath(path), etag))
        Utils::SetNoBackupFlag(EtagPath(path));
}

/// The start of 1970 for a missing file.
std::string ModificationDate(const Path& path) {
    struct stat file {};
    stat(path.c_str(), &file);
    return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(file.st_mtime));
}

void ReportTooLarge(const Download& download) {
    Engine::Log::Warning("DownloadFile: refused {}, which holds more than {} bytes; {} stays as it was", download.url,
                         download.maxBytes, download.path.native());
}

void ReportRefusedHeader(const std::string& name, const std::string& value, const std::string& url) {
    Engine::Log::Warning("DownloadFile.AddHeaders: refused {} for {}", name, url);
    if (Crashlytics* reports = Crashlytics::Instance()) {
        reports->SetKeyValue("DownloadHeaderKey", name);
        reports->SetKeyValue("DownloadHeaderValue", value);
        reports->SetKeyValue("DownloadHeaderUrl", url);
        reports->RecordCustomException("DownloadFile.AddHeaders", "SetRequestHeader", {});
    }
}

void AddHeaders(Engine::WebRequestOptions& request, const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (Engine::WebRequest::IsValidHeader(name, value)) {
            request.headers.emplace_back(name, value);
        } else if (!name.empty()) {
            ReportRefusedHeader(name, value, request.url);
        }
    }
}

/// Decodes the body and puts it in place. Runs on a worker.
DownloadStatus Install(const Download& download, const Engine::WebResponse& response, Path body,
                       const std::stop_token& stop) {
    const TemporaryFile decoded(body.parent_path());
    if (response.Header("Content-Encoding") == "gzip") {
        try {
            Zip::UnzipFile(body, decoded.Name(), download.maxBytes, stop);
        } catch (const Zip::TooLarge&) {
            ReportTooLarge(download);
            return DownloadStatus::LoadingError;
        } catch (const std::exception& error) {
            Engine::Log::Info("DownloadFile.CheckFile.exception: path: {} exception: {}", body.native(), error.what());
            return DownloadStatus::WriteError;
        }
        body = decoded.Name();
    }
    if (download.isUsable && !download.isUsable(body))
        return DownloadStatus::LoadingError;

    // Two downloads to one destination must not leave the file of one with the tag of the other.
    // The old tag goes first: kept beside a file that came without one, it would bring a 304 for the wrong content.
    static std::mutex installing;
    const std::lock_guard lock(installing);
    Utils::DeleteFileSafe(EtagPath(download.path));
    if (!Utils::MoveFileSafe(body, download.path))
        return DownloadStatus::WriteError;
    SaveEtagToFile(download.path, response.Header("Etag"));
    return DownloadStatus::Complete;
}

Engine::Routine SendRequestRoutine(const Download& download, DownloadStatus& status) {
    const TemporaryFile body(Engine::Host::Current().folders.cache);
    std::ofstream file(body.Name(), std::ios::binary);
    if (!file) {
        Engine::Log::Info("DownloadFile.LoadRoutine: cannot create {}", body.Name().native());
        co_return;
    }

    Engine::WebRequestOptions options{.url = download.url};
    AddHeaders(options, download.headers);
    std::size_t bytesLeft = download.maxBytes;
    bool isTooLong = false;
    // On the request's thread, which has ended when the request is done.
    options.onData = [&](const Engine::WebResponse&, std::span<const char> piece) {
        if (piece.size() > bytesLeft)
            return !(isTooLong = true);
        bytesLeft -= piece.size();
        return bool(file.write(piece.data(), std::streamsize(piece.size())));
    };
    const Engine::WebRequest request(std::move(options));
    while (!request.IsDone())
        co_await Engine::NextFrame();

    const Engine::WebResponse& response = request.Response();
    file.close();
    if (response.status == HTTP_NOT_MODIFIED) {
        status = DownloadStatus::NotModified;
    } else if (isTooLong) {
        ReportTooLarge(download);
        status = DownloadStatus::LoadingError;
    } else if (file && response.IsError()) {
        Engine::Log::Info("DownloadFile.LoadRoutine: {}: {}", download.url, response.ErrorText());
        status = DownloadStatus::LoadingError;
    } else if (file) {
        const auto work = [&](const std::stop_token& stop) { status = Install(download, response, body.Name(), stop); };
        co_await RunInBackground(work);
    }
}

Engine::Routine LoadRoutine(Download download) {
    DownloadStatus status = DownloadStatus::WriteError;
    co_await SendRequestRoutine(download, status);
    if (download.complete)
        download.complete(status);
}

void LoadWithRequest(Download download) {
    download.headers.emplace_back("Accept-Encoding", "gzip, identity");
    Dispatcher::Add(LoadRoutine(std::move(download)));
}

std::shared_ptr<BackgroundWork> Enqueue(std::function<void()> action) {
    return Engine::Application::Service<DownloadQueue>().EnqueueWork(std::move(action));
}

} // namespace

void Load(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete,
          Validator isUsable) {
    LoadWithRequest({.url = url,
                     .path = path,
                     .maxBytes = maxBytes,
                     .complete = std::move(complete),
                     .isUsable = std::move(isUsable)});
}

void LoadWithCheck(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete) {
    if (!Utils::IsFileExists(path))
        Load(url, path, maxBytes, std::move(complete));
    else if (complete)
        Dispatcher::Add([complete = std::move(complete)] { complete(DownloadStatus::NotModified); });
}

void LoadWithEtag(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete,
                  Validator isUsable) {
    HttpHeaders headers;
    if (const auto etag = LoadEtagFromFile(path))
        headers.emplace_back("If-None-Match", *etag);
    LoadWithRequest({url, path, maxBytes, std::move(headers), std::move(complete), std::move(isUsable)});
}

void LoadWithDate(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete,
                  HttpHeaders extraHeaders) {
    extraHeaders.emplace_back("If-Modified-Since", ModificationDate(path));
    LoadWithRequest({url, path, maxBytes, std::move(extraHeaders), std::move(complete)});
}

std::shared_ptr<BackgroundWork> EnqueueLoad(const std::string& url, const Path& path, std::size_t maxBytes,
                                            const CompleteDelegate& complete) {
    return Enqueue([=] { Load(url, path, maxBytes, complete); });
}

std::shared_ptr<BackgroundWork> EnqueueLoadWithCheck(const std::string& url, const Path& path, std::size_t maxBytes,
                                                     const CompleteDelegate& complete) {
    return Enqueue([=] { LoadWithCheck(url, path, maxBytes, complete); });
}

std::shared_ptr<BackgroundWork> EnqueueLoadWithEtag(const std::string& url, const Path& path, std::size_t maxBytes,
                                                    const CompleteDelegate& complete) {
    return Enqueue([=] { LoadWithEtag(url, path, maxBytes, complete); });
}

std::shared_ptr<BackgroundWork> EnqueueLoadWithDate(const std::string& url, const Path& path, std::size_t maxBytes,
                                                    const CompleteDelegate& complete) {
    return Enqueue([=] { LoadWithDate(url, path, maxBytes, complete); });
}

void MakeDownloadFileParts() {
    Engine::Application::Make<DownloadQueue>();
}

} // namespace Orvane::Network::DownloadFile
