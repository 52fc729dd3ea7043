/// Fetches a remote file into a local one. The body goes to a temporary file, which replaces the destination in one
/// step only when all of it has arrived. The callback runs once, on the main thread, in a later frame; downloads
/// survive scene loads, so bind it to its owner. Quitting aborts them without a call. Each names the most bytes that
/// its file may hold, as sent and once decoded: a longer answer is a LoadingError, logged once, and replaces nothing.
#pragma once

#include "engine/net/web_request.h"
#include "loading/queues/background_work_queue.h"

#include <filesystem>

namespace Orvane::Network::DownloadFile {

using Path = std::filesystem::path;

enum class DownloadStatus { Complete, NotModified, LoadingError, WriteError };
using CompleteDelegate = std::function<void(DownloadStatus)>;
/// Looks at the received file, on a worker thread. One that it refuses is a LoadingError and replaces nothing.
using Validator = std::function<bool(const Path& received)>;

void Load(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete,
          Validator isUsable = {});
/// NotModified, without a request, when the file exists.
void LoadWithCheck(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete);
/// Conditional on the entity tag that the last download left in "<path>.etag".
void LoadWithEtag(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete,
                  Validator isUsable = {});
/// Conditional on the file's modification time.
void LoadWithDate(const std::string& url, const Path& path, std::size_t maxBytes, CompleteDelegate complete,
                  Engine::HttpHeaders extraHeaders = {});

/// The same, with the look at the disk moved to a worker. A work canceled before its turn never calls back.
std::shared_ptr<BackgroundWork> EnqueueLoad(const std::string& url, const Path& path, std::size_t maxBytes,
                                            const CompleteDelegate& complete);
std::shared_ptr<BackgroundWork> EnqueueLoadWithCheck(const std::string& url, const Path& path, std::size_t maxBytes,
                                                     const CompleteDelegate& complete);
std::shared_ptr<BackgroundWork> EnqueueLoadWithEtag(const std::string& url, const Path& path, std::size_t maxBytes,
                                                    const CompleteDelegate& complete);
std::shared_ptr<BackgroundWork> EnqueueLoadWithDate(const std::string& url, const Path& path, std::size_t maxBytes,
                                                    const CompleteDelegate& complete);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeDownloadFileParts();

} // namespace Orvane::Network::DownloadFile
