/// Unpacks on a thread of its own. The work survives scene loads, and is stopped when the app quits.
#pragma once

#include <filesystem>
#include <functional>

namespace Orvane::ThreadedExtractor {

/// One gzip file into a file, or a zip archive into a folder.
enum class ExtractMode { FileMode, FolderMode };
/// `ErrorTooLarge`: the archive unpacks to more than it may, as a bomb does; fetching it again would change nothing.
enum class ExtractResult { NotReady, Extracted, ErrorBadArchive, ErrorTooLarge, ErrorUndefined };

/// Called on the main thread, as `onFinish` is. What unpacks to more than `maxBytes` is refused as too large.
void Extract(std::filesystem::path srcPath, std::filesystem::path dstPath, ExtractMode mode, std::size_t maxBytes,
             std::function<void(ExtractResult)> onFinish);

} // namespace Orvane::ThreadedExtractor
