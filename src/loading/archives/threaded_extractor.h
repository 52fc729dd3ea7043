/// Unpacks on a thread of its own. The work survives scene loads, and is stopped when the app quits.
#pragma once

#include <filesystem>
#include <functional>

namespace Orvane::ThreadedExtractor {

/// One gzip file into a file, or a zip archive into a folder.
enum class ExtractMode { FileMode, FolderMode };
enum class ExtractResult { NotReady, Extracted, ErrorBadArchive, ErrorUndefined };

/// Called on the main thread, as `onFinish` is. What unpacks to more than `maxBytes` is a bad archive.
void Extract(std::filesystem::path srcPath, std::filesystem::path dstPath, ExtractMode mode, std::size_t maxBytes,
             std::function<void(ExtractResult)> onFinish);

} // namespace Orvane::ThreadedExtractor
