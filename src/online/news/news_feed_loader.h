/// Fetches the news feed: the newest entries of the gallery database's folder "news", through one view of the main
/// document database. The list is kept in the cache folder and read from there first; each entry's document is also
/// put where the gallery client looks for media documents, so that its pictures need no further request. The loader
/// also keeps the ids of the entries that were read and seen.
///
/// Calls and callbacks are on the main thread, and callbacks come in a later frame; files are read and parsed on a
/// worker of the loader's own. Without a server only the cache is read.
#pragma once

#include "engine/base/handle.h"
#include "loading/queues/background_work_queue.h"
#include "online/news/news_feed_item.h"

#include <deque>
#include <filesystem>
#include <functional>

namespace Orvane::Service::NewsFeed {

class NewsFeedLoader : public Engine::Tracked {
public:
    using Path = std::filesystem::path;
    using Items = std::vector<NewsFeedItem>;
    /// None when the cache file cannot be read, or for a single entry, when it does not build.
    using LoadCompletionHandler = std::function<void(std::optional<Items>)>;
    using Validator = std::function<bool(const Path& received)>;

    // NOLINTBEGIN(readability-identifier-naming): the news service's own names for its files
    static constexpr std::string_view FileName = "NewsFeed.json";
    static constexpr std::string_view FileNameSingle = "NewsFeed_temp.json";
    static constexpr std::string_view ReadItemIDsFileName = "NewsFeedReadItems";
    static constexpr std::string_view SeenItemIDsFileName = "NewsFeedSeenItems";
    // NOLINTEND(readability-identifier-naming)
    /// The most bytes of a list and of a single entry, as sent and once decoded: a hundred entries with their
    /// translations take a few hundred kilobytes.
    static constexpr std::size_t MAX_LIST_BYTES = std::size_t{4} << 20;
    static constexpr std::size_t MAX_ENTRY_BYTES = std::size_t{1} << 20;
    /// The most ids that an id file gives; more are dropped from its start.
    static constexpr std::size_t MAX_STORED_IDS = 1000;

    /// `serverURL` is the document database's (Paths::CouchServerURL()); empty for none. An entry passes when every
    /// filter word is one of its apps or tags.
    NewsFeedLoader(std::string applicationIdentifier, std::string serverURL, std::vector<std::string> filters,
                   int newsLimit);

    /// Calls `completion` with the cached list, then again with the fresh one when the server has a changed list.
    void Load(LoadCompletionHandler completion);
    /// Fetches the entry "medium_2_<id>" and calls `completion` with it alone. Nothing happens for an id that is not
    /// plain, or without a server, and nothing is called back for an answer that fails or is no entry. One entry is
    /// fetched at a time, since they share their file.
    void Load(const std::string& id, LoadCompletionHandler completion);

    /// Empty when the file is missing or unreadable. Lines that are no plain id are passed over.
    std::vector<std::string> LoadReadItemIDs() const;
    std::vector<std::string> LoadSeenItemIDs() const;
    /// Replace the file, one id per line; a failure is logged and changes nothing.
    void SaveReadItemIDs(const std::vector<std::string>& ids) const;
    void SaveSeenItemIDs(const std::vector<std::string>& ids) const;

    /// Empty without a server.
    std::string Url() const;
    std::string UrlSingle(const std::string& id) const;
    Path FilePath() const;
    Path FilePathSingle() const;
    Path ReadItemIDsFilePath() const;
    Path SeenItemIDsFilePath() const;

    /// The entries of a list document that pass the filter, newest first, each with its document written into
    /// `galleryFolder` (when not empty). At most `limit` rows are read. Any thread.
    static Items ParseData(std::string_view text, const std::vector<std::string>& filters, int limit,
                           const std::string& language, const Path& galleryFolder);
    bool Filter(const NewsFeedItem& item) const { return Passes(item, _filters); }
    /// Writes an entry's document where the gallery client reads it, replacing an older copy; a failure, or an id
    /// that the gallery refuses as a file name, is logged and changes nothing. Any thread.
    static bool CreateNewsFeedItemFile(const Json& doc, const NewsFeedItem& item, const Path& galleryFolder);

    const std::string& ApplicationIdentifier() const { return _applicationIdentifier; }

private:
    static bool Passes(const NewsFeedItem& item, const std::vector<std::string>& filters);
    void LoadFromFile(const LoadCompletionHandler& completion, bool loadSingleNewsFile,
                      const std::function<void()>& then = {});
    void Request(const LoadCompletionHandler& completion);
    /// Queues the download of one entry; see Load(id, completion).
    void Request(const std::string& id, LoadCompletionHandler completion);
    void RequestNextSingle();
    std::vector<std::string> LoadIds(const Path& file, std::string_view step, std::string_view what) const;

    std::string _applicationIdentifier, _serverURL;
    int _newsLimit;
    std::vector<std::string> _filters;
    /// Addresses of single entries still to fetch, and whether one is under way.
    std::deque<std::pair<std::string, LoadCompletionHandler>> _singles;
    bool _singleRunning = false;
    /// Declared last, so that it waits for its work before the rest goes.
    BackgroundWorkQueue _worker;
};

} // namespace Orvane::Service::NewsFeed
