/*
 * Unpacks in the background and hands a single result to `onFinish`. `Extract` gives the
 * dispatcher a coroutine, which awaits `Unpack` and then calls back. `Unpack` turns standard
 * exceptions into results, so the caller learns of a failure as a value.
 */
#include "loading/archives/threaded_extractor.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "loading/archives/zip.h"
#include "loading/queues/run_in_background.h"

namespace Orvane::ThreadedExtractor {
namespace {

using Path = std::filesystem::path;

void LogFailure(const std::exception& error) {
    Engine::Log::Info("ThreadedExtractor.ThreadedExtractor exception: {}", error.what());
}

ExtractResult Unpack(const Path& srcPath, const Path& dstPath, ExtractMode mode, std::size_t maxBytes,
                     const std::stop_token& stop) {
    // `TooLarge` is itself a std::exception, so its handler has to come first, or passing the cap
    // would count as an ordinary failure.
    try {
        (mode == ExtractMode::FolderMode ? Zip::ExtractFiles : Zip::UnzipFile)(srcPath, dstPath, maxBytes, stop);
        return ExtractResult::Extracted;
    } catch (const Zip::TooLarge& error) {
        Engine::Log::Warning("ThreadedExtractor: refused {}", error.what());
        return ExtractResult::ErrorTooLarge;
    } catch (const std::exception& error) {
        LogFailure(error);
    }
    // Reached only after a failure other than the cap. For a folder, reading the zip again without
    // writing separates a damaged archive from trouble with the target: a sound zip and a full
    // disk give `ErrorUndefined`.
    try {
        if (!Zip::TestArchive(srcPath, maxBytes, stop)) {
            Engine::Log::Info("TestArchive {} failed", srcPath.native());
            return ExtractResult::ErrorBadArchive;
        }
    } catch (const Zip::TooLarge& error) {
        Engine::Log::Warning("ThreadedExtractor: refused {}", error.what());
        return ExtractResult::ErrorTooLarge;
    } catch (const std::exception& error) {
        LogFailure(error);
    }
    return ExtractResult::ErrorUndefined;
}

Engine::Routine ExtractCoroutine(Path srcPath, Path dstPath, ExtractMode mode, std::size_t maxBytes,
                                 std::function<void(ExtractResult)> onFinish) {
    ExtractResult result = ExtractResult::NotReady;
    // The references point into the coroutine's frame, which stays alive while it is suspended.
    const auto work = [&](const std::stop_token& stop) { result = Unpack(srcPath, dstPath, mode, maxBytes, stop); };
    co_await RunInBackground(work);
    onFinish(result);
}

} // namespace

void Extract(Path srcPath, Path dstPath, ExtractMode mode, std::size_t maxBytes,
             std::function<void(ExtractResult)> onFinish) {
    // Without a dispatcher nothing starts, and `onFinish` is not called.
    if (Dispatcher::Instance())
        Dispatcher::Add(ExtractCoroutine(std::move(srcPath), std::move(dstPath), mode, maxBytes, std::move(onFinish)));
}

} // namespace Orvane::ThreadedExtractor
