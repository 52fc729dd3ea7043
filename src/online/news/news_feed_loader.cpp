/*
 * Brings news entries from the document database to a completion handler by way of cache files: a
 * download fills the file, then LoadFromFile reads it on the worker and delivers through the
 * Dispatcher. A full load delivers the cached list first and only then asks the server, so its
 * handler may run twice. Single entries wait in a queue because they share one file, and the next
 * download starts only once the previous entry has been delivered or has failed. The lists of read
 * and seen ids are plain text files, read and written directly on the calling thread.
 */
#include "online/news/news_feed_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "core/localization/localization.h"
#include "core/utils/file_utils.h"
#include "core/utils/uri_helper.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "online/gallery/gallery_provider.h"
#include "online/network/download_file.h"
#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Orvane::Service::NewsFeed {
namespace {

namespace DownloadFile = Network::DownloadFile;
namespace Log = Engine::Log;
using DownloadFile::DownloadStatus;

// With descending=true CouchDB walks the view from its high end, so the start key is the upper
// bound: an object sorts after any string there. Its braces are percent-encoded, which also keeps
// fmt from taking them for a placeholder.
constexpr std::string_view URL_TEMPLATE =
    "{0}/orvane-gallery-v2/_design/api_v2/_view/media_by_folder_with_timestamp"
    "?start_key=%5B\"news\",%7B%7D%5D&end_key=%5B\"news\",\"\"%5D&descending=true&include_docs=true&limit={1}";
constexpr std::string_view SINGLE_NEWS_TEMPLATE = "{0}/orvane-gallery-v2/medium_2_{1}";
/// A server is asked for no more entries than a list can show.
constexpr int LARGEST_LIMIT = 1000;

/// Whether a received list has the form of one: a sign-in page or an empty answer must not replace the cache.
bool IsList(const std::filesystem::path& file) {
    // An empty array still counts as a list, so a feed that has lost its entries does replace the
    // cache.
    return JsonDocument::Member(JsonDocument::Read(file), "rows").is_array();
}

/// The same for a single entry, which must build as one. Any thread.
NewsFeedLoader::Validator IsEntry(std::string language) {
    // The language is captured when the request is made, so the check need not look up the active
    // one from another thread.
    return [language = std::move(language)](const std::filesystem::path& file) {
        try {
            // The entry is built only to see whether its constructor throws, and is then
            // discarded.
            [[maybe_unused]] const NewsFeedItem entry(JsonDocument::Read(file), language);
            return true;
        } catch (const std::exception& error) {
            Log::Info("NewsFeedLoader.Load: the answer is no news entry ({}); {} keeps its last good copy",
                      error.what(), NewsFeedLoader::FileNameSingle);
            return false;
        }
    };
}

} // namespace

// The limit is clamped once here, so the request and ParseData work with the same number: 0
// becomes 1, and 5000 becomes 1000.
NewsFeedLoader::NewsFeedLoader(std::string applicationIdentifier, std::string serverURL,
                               std::vector<std::string> filters, int newsLimit)
    : _applicationIdentifier(std::move(applicationIdentifier)), _serverURL(std::move(serverURL)),
      _newsLimit(std::clamp(newsLimit, 1, LARGEST_LIMIT)), _filters(std::move(filters)) {}

void NewsFeedLoader::Load(LoadCompletionHandler completion) {
    // The request hangs on the delivery, not on its success: with no cache file the handler first
    // gets none, and the server is asked all the same.
    LoadFromFile(completion, false, [this, completion] { Request(completion); });
}

void NewsFeedLoader::Load(const std::string& id, LoadCompletionHandler completion) {
    Request(id, std::move(completion));
}

void NewsFeedLoader::Request(const std::string& id, LoadCompletionHandler completion) {
    std::string url = UrlSingle(id);
    if (url.empty())
        return;
    // Queued first, started second: RequestNextSingle takes its work from the front of the queue.
    // While another entry is under way, the end of that one starts this one.
    _singles.emplace_back(std::move(url), std::move(completion));
    if (!_singleRunning)
        RequestNextSingle();
}

void NewsFeedLoader::RequestNextSingle() {
    // The call that finds the queue empty also clears the flag, which lets a later Request start
    // the chain again.
    _singleRunning = !_singles.empty();
    if (!_singleRunning)
        return;
    // Moved into a pair of its own, so the names stay valid after pop_front.
    auto [url, completion] = std::move(_singles.front());
    _singles.pop_front();
    // Both branches must end in RequestNextSingle. A path without it would leave the flag set, and
    // entries queued later would never start.
    const auto onDownloaded = [this, completion](DownloadStatus status) {
        if (status == DownloadStatus::Complete) {
            // The next download would overwrite the shared file, so it starts only after this
            // entry has been read and delivered.
            LoadFromFile(completion, true, [this] { RequestNextSingle(); });
        } else {
            Log::Info("NewsFeedLoader.Load: the entry was not fetched");
            RequestNextSingle();
        }
    };
    // Unconditional, since the file is shared by every id; an answer that is no entry leaves it as it was.
    DownloadFile::Load(url, FilePathSingle(), MAX_ENTRY_BYTES, Engine::Bind(*this, onDownloaded),
                       IsEntry(Localization::ActiveLanguageShort()));
}

void NewsFeedLoader::Request(const LoadCompletionHandler& completion) {
    if (_serverURL.empty())
        return;
    // An unchanged list is neither delivered nor logged, as the handler already had the cached
    // copy.
    const auto onDownloaded = [this, completion](DownloadStatus status) {
        if (status == DownloadStatus::Complete)
            LoadFromFile(completion, false);
        else if (status != DownloadStatus::NotModified)
            Log::Info("NewsFeedLoader.Request: the list was not fetched; the cached one stays");
    };
    DownloadFile::LoadWithEtag(Url(), FilePath(), MAX_LIST_BYTES, Engine::Bind(*this, onDownloaded), IsList);
}

void NewsFeedLoader::LoadFromFile(const LoadCompletionHandler& completion, bool loadSingleNewsFile,
                                  const std::function<void()>& then) {
    // Delivered on the main thread, and only while the loader lives.
    auto deliver = Engine::Bind(*this, [completion, then](std::optional<Items>& items) {
        // The handler runs before the follow-up step, so a cached list arrives before the request
        // for a fresh one is even made.
        if (completion)
            completion(std::move(items));
        if (then)
            then();
    });
    const Path file = loadSingleNewsFile ? FilePathSingle() : FilePath();
    // The gallery's folder, and the name check of its cache, decide where documents go.
    const Path gallery = Gallery::GalleryProvider::Instance().GalleryDir();
    // Paths and language are looked up before the work is queued; the worker receives values and
    // reads no member of the loader.
    const std::string language = Localization::ActiveLanguageShort();
    _worker.EnqueueWork([=, filters = _filters, limit = _newsLimit]() mutable {
        std::optional<Items> items;
        try {
            const auto text = Utils::ReadAllTextSafe(file);
            if (!text)
                throw std::runtime_error("the file cannot be read");
            // A single entry bypasses the filters and is not written to the gallery folder;
            // ParseData does both for lists.
            if (loadSingleNewsFile)
                items = Items{NewsFeedItem(JsonDocument::Parse(*text), language)};
            else
                items = ParseData(*text, filters, limit, language, gallery);
        } catch (const std::exception& error) {
            // Reached for an unreadable file or a single entry that does not build. A malformed
            // list does not come here: ParseData catches its own errors and returns an empty list,
            // which a handler can tell from none.
            Log::Info("NewsFeedLoader.LoadFromFile: Can't load news feed: {}", error.what());
            items.reset();
        }
        // Queued after a failure too, since the follow-up step depends on this delivery.
        Dispatcher::Add([deliver, items = std::move(items)]() mutable { deliver(items); });
    });
}

// Errors are caught at two levels: a bad row costs only itself, while a document that is no object
// or has no rows array gives an empty list. The caller sees no exception from either.
NewsFeedLoader::Items NewsFeedLoader::ParseData(std::string_view text, const std::vector<std::string>& filters,
                                                int limit, const std::string& language, const Path& galleryFolder) {
    Items items;
    try {
        const Json document = JsonDocument::Parse(text);
        if (!document.is_object())
            throw std::runtime_error("not a JSON object");
        const Json& rows = JsonDocument::Member(document, "rows");
        if (!rows.is_array())
            throw std::runtime_error("no rows");
        int taken = 0;
        for (const Json& row : rows) {
            // Rows are counted as they are read, including those that fail or are filtered out.
            // With a limit of 2 the first two rows compare 0 and 1 and go on; the third compares 2
            // and ends the loop.
            if (taken++ == limit) {
                Log::Info("NewsFeedLoader.ParseData: more rows than were asked for; the rest are passed over");
                break;
            }
            try {
                const Json& doc = JsonDocument::Member(row, "doc");
                if (!doc.is_object())
                    throw std::runtime_error("the row has no document");
                NewsFeedItem item(doc, language);
                // Tested before the write, so an entry that is filtered out leaves no document in
                // the gallery folder.
                if (!Passes(item, filters))
                    continue;
                // This must come before the move below, as the file is named after the item's ID.
                // The result is ignored: an entry whose document was not written still joins the
                // list.
                if (!galleryFolder.empty())
                    CreateNewsFeedItemFile(doc, item, galleryFolder);
                items.push_back(std::move(item));
            } catch (const std::exception& error) {
                Log::Error("NewsFeedLoader.ParseItem: {}", error.what());
            }
        }
        // Stable, so entries with equal timestamps keep the order of the server's rows.
        std::ranges::stable_sort(items, std::ranges::greater{}, &NewsFeedItem::Timestamp);
    } catch (const std::exception& error) {
        Log::Error("NewsFeedLoader.ParseData: {}", error.what());
    }
    return items;
}

bool NewsFeedLoader::CreateNewsFeedItemFile(const Json& doc, const NewsFeedItem& item, const Path& galleryFolder) {
    // The gallery's own check of its file names: an entry named like one of its index files is not written.
    const auto path = Gallery::GalleryProvider::CacheFileIn(galleryFolder, item.ID);
    // The text is compact, and invalid UTF-8 is written as the replacement character, where dump
    // would throw by default.
    if (path && Utils::WriteAllTextSafe(*path, doc.dump(-1, ' ', false, Json::error_handler_t::replace)))
        return true;
    Log::Error("NewsFeedLoader.CreateNewsFeedItemFile: the document of {} was not written", item.ID);
    return false;
}

// Words are compared exactly, case included. With the filters "a" and "b", an entry with app "a"
// and tag "b" passes and one with app "a" alone does not; without filters every entry passes.
bool NewsFeedLoader::Passes(const NewsFeedItem& item, const std::vector<std::string>& filters) {
    return std::ranges::all_of(filters, [&](const std::string& word) {
        return std::ranges::count(item.Apps, word) > 0 || std::ranges::count(item.Tags, word) > 0;
    });
}

std::vector<std::string> NewsFeedLoader::LoadIds(const Path& file, std::string_view step, std::string_view what) const {
    const auto text = Utils::ReadAllTextSafe(file);
    if (!text) {
        Log::Info("NewsFeedLoader.{}: Can't load {}: the file cannot be read", step, what);
        return {};
    }
    std::vector<std::string> ids;
    for (const std::string_view line : Engine::Strings::Lines(*text))
        if (IsPlainId(line) && std::ranges::count(ids, line) == 0)
            ids.emplace_back(line);
    // Applied after duplicates and unusable lines are gone: of 1003 ids left, the first 3 are
    // dropped.
    if (ids.size() > MAX_STORED_IDS)
        ids.erase(ids.begin(), ids.end() - MAX_STORED_IDS);
    return ids;
}

std::vector<std::string> NewsFeedLoader::LoadReadItemIDs() const {
    return LoadIds(ReadItemIDsFilePath(), "LoadReadItemIDs", "ReadItemIDs");
}

std::vector<std::string> NewsFeedLoader::LoadSeenItemIDs() const {
    return LoadIds(SeenItemIDsFilePath(), "LoadSeenItemIDs", "SeenItemIDs");
}

namespace {

// Applies the same test as LoadIds, so no id is written that the next reading would pass over. An
// empty list writes an empty file, which clears the stored ids.
void SaveIds(const std::filesystem::path& file, const std::vector<std::string>& ids, std::string_view step,
             std::string_view what) {
    std::string text;
    for (const std::string& id : ids)
        if (IsPlainId(id))
            text += id + "\n";
    if (Utils::WriteAllTextSafe(file, text))
        return;
    // Only the seen list's failure is an error: the read list is written far more rarely and logged plainly.
    if (what == "SeenItemIDs")
        Log::Error("NewsFeedLoader.{}: Can't save {}: {} cannot be written", step, what, file.filename().native());
    else
        Log::Info("NewsFeedLoader.{}: Can't save {}: {} cannot be written", step, what, file.filename().native());
}

} // namespace

void NewsFeedLoader::SaveReadItemIDs(const std::vector<std::string>& ids) const {
    SaveIds(ReadItemIDsFilePath(), ids, "SaveReadItemIDs", "ReadItemIDs");
}

void NewsFeedLoader::SaveSeenItemIDs(const std::vector<std::string>& ids) const {
    SaveIds(SeenItemIDsFilePath(), ids, "SaveSeenItemIDs", "SeenItemIDs");
}

std::string NewsFeedLoader::Url() const {
    return _serverURL.empty() ? "" : fmt::format(fmt::runtime(URL_TEMPLATE), _serverURL, _newsLimit);
}

// Both refusals return an empty address, which Request takes as nothing to fetch.
std::string NewsFeedLoader::UrlSingle(const std::string& id) const {
    if (_serverURL.empty())
        return {};
    if (!IsPlainId(id)) {
        Log::Info("NewsFeedLoader.UrlSingle: an entry id that is not plain is refused");
        return {};
    }
    return fmt::format(fmt::runtime(SINGLE_NEWS_TEMPLATE), _serverURL, UriHelper::EscapeDataString(id));
}

NewsFeedLoader::Path NewsFeedLoader::FilePath() const {
    return Engine::Host::Current().folders.cache / FileName;
}

NewsFeedLoader::Path NewsFeedLoader::FilePathSingle() const {
    return Engine::Host::Current().folders.cache / FileNameSingle;
}

NewsFeedLoader::Path NewsFeedLoader::ReadItemIDsFilePath() const {
    return Engine::Host::Current().folders.cache / ReadItemIDsFileName;
}

NewsFeedLoader::Path NewsFeedLoader::SeenItemIDsFilePath() const {
    return Engine::Host::Current().folders.cache / SeenItemIDsFileName;
}

} // namespace Orvane::Service::NewsFeed
