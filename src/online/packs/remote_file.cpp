/*
 * Downloads one remote file into a local one, continuing after the bytes already on disk. Download
 * only sets the stage; Update must then be called repeatedly, as it polls the running request and
 * moves from the size query to the reading of the missing tail. Append writes the pieces as they
 * arrive. Success, failure and a stop all end in ReadingFinished, which compares sizes, raises the
 * last events and makes the object ready for another run.
 */
#include "online/packs/remote_file.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/analytics/analytics.h"

namespace Orvane::Network {
namespace {

constexpr int HTTP_OK = 200, HTTP_PARTIAL_CONTENT = 206, HTTP_BAD_REQUEST = 400;
constexpr double STALL_SECONDS = 6;

/// For analytics, to which every failure is a bad request.
std::string StatusName(int status) {
    if (status == HTTP_OK)
        return "OK";
    if (status == HTTP_PARTIAL_CONTENT)
        return "PartialContent";
    // Status 0 counts as a failure as well, while a code such as 304 is passed on as its number.
    return status == 0 || status >= HTTP_BAD_REQUEST ? "BadRequest" : std::to_string(status);
}

} // namespace

// A missing file counts as 0 bytes, so its download starts at the beginning.
std::int64_t RemoteFile::LocalSize(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : std::int64_t(size);
}

RemoteFile::RemoteFile(std::string remoteFile, std::filesystem::path localFile)
    : _remoteFile(std::move(remoteFile)), _localFile(std::move(localFile)) {}

void RemoteFile::RegisterDelegates(const Engine::Tracked& owner, ProgressDelegate progress, CompleteDelegate complete) {
    _progress.Connect(owner, std::move(progress));
    _complete.Connect(owner, std::move(complete));
}

void RemoteFile::Download() {
    if (_stage != Stage::Idle)
        return;
    // Neither branch raises an event from inside Download: even a file that is already complete is
    // reported by a later Update.
    if (StatusCodeOK())
        _stage = Stage::Starting;
    else
        RequestInfo();
}

void RemoteFile::Update() {
    switch (_stage) {
    case Stage::Idle: break;
    case Stage::AskingSize:
        if (_request->IsDone())
            OnInfo(_request->Response());
        break;
    case Stage::Starting: RequestTail(); break;
    case Stage::Reading:
        if (_request->IsDone())
            OnTail(_request->Response());
        else
            _progress.Raise(_totalLength, _localFile);
        break;
    }
}

// Stopping a run still raises the completion event, with a status taken from the file's size; when
// idle, nothing is raised.
void RemoteFile::StopLoading() {
    if (_stage != Stage::Idle)
        ReadingFinished();
}

void RemoteFile::RequestInfo() {
    _stage = Stage::AskingSize;
    _request.emplace(Engine::WebRequestOptions{.url = _remoteFile, .method = Engine::WebRequestOptions::Method::Head});
}

void RemoteFile::OnInfo(const Engine::WebResponse& response) {
    Metrics::Analytics::LogEvent("RemoteFileHeader", _remoteFile, StatusName(response.status));
    const auto size = Engine::Strings::Parse<std::int64_t>(response.Header("Content-Length"));
    // A missing or malformed length becomes -1 and fails here, while a length of 0 is accepted.
    if (response.IsError() || response.status != HTTP_OK || size.value_or(-1) < 0) {
        Engine::Log::Info("RemoteFile: no size for {}: {}", _remoteFile, response.ErrorText());
        ReadingFinished();
        return;
    }
    _remoteFileSize = size;
    _request.reset();
    RequestTail();
}

void RemoteFile::RequestTail() {
    // A local file longer than the remote one cannot be the start of it, so it is deleted and
    // fetched from byte 0. The remote size must be known by now.
    if (LocalSize(_localFile) > _remoteFileSize)
        Utils::DeleteFileSafe(_localFile);
    _totalLength = _rangeStart = LocalSize(_localFile);
    // With equal sizes nothing is missing, and a range would end before it starts.
    if (_rangeStart >= _remoteFileSize) {
        ReadingFinished();
        return;
    }
    _stage = Stage::Reading;
    // Range ends are inclusive: with 300 of 1000 bytes on disk the header is "bytes=300-999",
    // which asks for the missing 700.
    _request.emplace(
        Engine::WebRequestOptions{.url = _remoteFile,
                                  .headers = {{"Range", fmt::format("bytes={}-{}", _rangeStart, *_remoteFileSize - 1)}},
                                  .stallSeconds = STALL_SECONDS,
                                  .onData = std::bind_front(&RemoteFile::Append, this)});
}

bool RemoteFile::Append(const Engine::WebResponse& head, std::span<const char> piece) {
    // The answer's head is checked with the first piece, before the file is opened. A server that
    // ignores the range and sends the whole file with status 200 therefore changes nothing on
    // disk.
    if (!_outStream.is_open()) {
        // Any other part of the file, appended here, would spoil it unnoticed.
        const bool isOurRange = head.Header("Content-Range").starts_with(fmt::format("bytes {}-", _rangeStart));
        if (head.status != HTTP_PARTIAL_CONTENT || !isOurRange)
            return false;
        std::filesystem::create_directories(_localFile.parent_path());
        _outStream.open(_localFile, std::ios::binary | std::ios::app);
    }
    const auto size = std::ssize(piece);
    // A piece that would pass the announced size is refused whole: at 900 of 1000 bytes, one of
    // 150 writes nothing. The flush comes before the length is advanced, so progress counts only
    // bytes handed to the system.
    if (size > *_remoteFileSize - _totalLength || !_outStream.write(piece.data(), size).flush())
        return false;
    _totalLength += size;
    return true;
}

void RemoteFile::OnTail(const Engine::WebResponse& response) {
    Metrics::Analytics::LogEvent("RemoteFile", _remoteFile, StatusName(response.status));
    if (response.stalled)
        Metrics::Analytics::LogEvent("RemoteFile", _remoteFile, "StreamTimeout");
    if (response.IsError())
        Engine::Log::Info("RemoteFile.ReadAsyncCallback.Error: {}", response.ErrorText());
    ReadingFinished();
}

void RemoteFile::ReadingFinished() {
    _request.reset();
    // The stream is closed before the file is measured, so the size includes all that was written.
    // The stage is idle before the events, so a completion handler can call Download again.
    _outStream = {};
    _stage = Stage::Idle;
    loaderIDs.clear();
    _totalLength = LocalSize(_localFile);
    const LoadStatus status = CurrentFileSize() == _remoteFileSize ? LoadStatus::Complete : LoadStatus::Interrupted;
    _progress.Raise(_totalLength, _localFile);
    _complete.Raise(status, _localFile);
}

} // namespace Orvane::Network
