/// The news feed's model: the entries newest first, merged from each list that arrives, the entries read and seen,
/// the unread count for a badge, and the opening of an entry's links. Nothing starts it until `Init`. Main thread only.
#pragma once

#include "core/lifecycle/singleton.h"
#include "online/gallery/gallery_image_provider.h"
#include "online/news/news_feed_loader.h"

namespace Orvane::Service::NewsFeed {

class NewsFeedProvider final : public Singleton<NewsFeedProvider> {
public:
    /// Starts the service: the cached list arrives in a later frame, then a changed list from the server.
    void Init(std::vector<std::string> filters, int newsLimit);
    /// Fetches one entry by id and merges it; OnSingleItemRequestComplete follows. After Init.
    void Load(const std::string& id);

    /// Entries minus read ids; never below 0.
    int NewItemCount() const;
    std::vector<const NewsFeedItem*> NewItems() const;
    void MarkAsRead(const NewsFeedItem& item);
    void MarkAllAsRead();
    void MarkAsSeen(const NewsFeedItem& item);
    /// Writes the seen list once.
    void MarkAllAsSeen();
    bool IsItemRead(const NewsFeedItem& item) const;
    bool IsAnyUnseen() const;

    /// Opens a link of an entry through the URL manager, and logs it. `source` is "TextHref" or "ButtonOld";
    /// `linkIdentifier` names the link in the store page's campaign.
    static void OpenUrl(const std::string& url, std::string_view source, std::string_view linkIdentifier);
    void OpenInternalURL(const std::string& url);
    static void OpenExternalURL(const std::string& url);

    /// None before Init.
    std::optional<std::vector<NewsFeedItem>> Items;
    std::unique_ptr<Gallery::GalleryImageProvider> ImageProvider, ThumbnailProvider;

    Engine::Event<> OnItemsLoaded;
    Engine::Event<> OnSingleItemRequestComplete;
    Engine::Event<int> OnNewItemsCountChanged;
    Engine::Event<const std::string&> OnRedirectInternalURL;

    const std::vector<std::string>& ReadItemIDs() const { return _readItemIDs; }
    const std::vector<std::string>& SeenItemIDs() const { return _seenItemIDs; }

private:
    void OnRefreshItems(std::optional<std::vector<NewsFeedItem>> items);
    void OnRefreshItemsSingle(std::optional<std::vector<NewsFeedItem>> items);
    void MergeItems(std::vector<NewsFeedItem> items);
    void RaiseCount() const;

    std::vector<std::string> _readItemIDs, _seenItemIDs;
    std::unique_ptr<NewsFeedLoader> _loader;
    /// The last list delivered was none: nothing was known when the next one arrives.
    bool _doInit = false;
};

} // namespace Orvane::Service::NewsFeed
