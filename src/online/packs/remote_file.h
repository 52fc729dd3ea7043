/// A transfer that survives interruptions: it asks for the remote size, measures the local file, and appends only the
/// missing tail. Every start ends in exactly one report. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "engine/net/web_request.h"

#include <filesystem>
#include <fstream>

namespace Orvane::Network {

class RemoteFile {
public:
    enum class LoadStatus { Complete, NotModified, Interrupted };
    using ProgressDelegate = std::function<void(std::int64_t loadedBytesCount, const std::filesystem::path& datapath)>;
    using CompleteDelegate = std::function<void(LoadStatus, const std::filesystem::path& datapath)>;

    /// 0 for a missing file.
    static std::int64_t LocalSize(const std::filesystem::path& file);

    RemoteFile(std::string remoteFile, std::filesystem::path localFile);

    void RegisterDelegates(const Engine::Tracked& owner, ProgressDelegate progress, CompleteDelegate complete);
    /// Does nothing while it runs.
    void Download();
    /// Once a frame; this is where the handlers are called.
    void Update();
    /// Reports at once.
    void StopLoading();

    std::int64_t CurrentFileSize() const { return _totalLength; }
    /// Whether the remote size is known.
    bool StatusCodeOK() const { return _remoteFileSize.has_value(); }

    /// The packs that want the file. It empties when the transfer ends.
    std::vector<std::string> loaderIDs;

private:
    enum class Stage { Idle, AskingSize, Starting, Reading };

    void RequestInfo();
    void OnInfo(const Engine::WebResponse& response);
    void RequestTail();
    /// On the request's thread.
    bool Append(const Engine::WebResponse& head, std::span<const char> piece);
    void OnTail(const Engine::WebResponse& response);
    void ReadingFinished();

    std::string _remoteFile;
    std::filesystem::path _localFile;
    /// Kept for the whole run once known.
    std::optional<std::int64_t> _remoteFileSize;
    Stage _stage = Stage::Idle;
    Engine::Event<std::int64_t, const std::filesystem::path&> _progress;
    Engine::Event<LoadStatus, const std::filesystem::path&> _complete;

    std::atomic<std::int64_t> _totalLength = 0;
    /// While there is a request, these two belong to its thread.
    std::ofstream _outStream;
    std::int64_t _rangeStart = 0;
    std::optional<Engine::WebRequest> _request;
};

} // namespace Orvane::Network
