/*
 * Holds the merged list of news entries with the ids read and seen, and turns each delivery from
 * the loader into updated lists, saved id files and events. Init must come first, as it creates
 * both the list and the loader; deliveries then run through OnRefreshItems into MergeItems.
 * Marking an entry changes an id list and saves it at once. Links take a path of their own:
 * OpenUrl sorts them into external addresses, internal ones and store pages.
 */
#include "online/news/news_feed_provider.h"

#include "core/lifecycle/versions.h"
#include "engine/base/log.h"
#include "online/apps/app_ids.h"
#include "online/apps/market.h"
#include "online/network/paths.h"
#include "online/news/news_feed_formatter.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"
#include <algorithm>

namespace Orvane::Service::NewsFeed {
namespace {

using Metrics::Analytics;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

void NewsFeedProvider::Init(std::vector<std::string> filters, int newsLimit) {
    const std::string self = Apps::AppIds::Instance().SelfScheme();
    NewsFeedFormatter::SetSelfScheme(self.empty() ? "" : self + "://");
    auto& gallery = Gallery::GalleryProvider::Instance();
    ImageProvider = std::make_unique<Gallery::GalleryImageProvider>(gallery);
    ThumbnailProvider = std::make_unique<Gallery::GalleryImageProvider>(gallery);
    Items.emplace();
    _loader = std::make_unique<NewsFeedLoader>(AppIdentifier::ApplicationIdentifier(), Paths::CouchServerURL(),
                                               std::move(filters), newsLimit);
    // Both id lists must be in place before the first delivery: MergeItems prunes them and writes
    // them back, so ids not yet loaded would be lost from the files.
    _readItemIDs = _loader->LoadReadItemIDs();
    _seenItemIDs = _loader->LoadSeenItemIDs();
    _loader->Load(Engine::Bind(
        *this, [this](std::optional<std::vector<NewsFeedItem>> items) { OnRefreshItems(std::move(items)); }));
}

void NewsFeedProvider::Load(const std::string& id) {
    if (!_loader) {
        Engine::Log::Error("NewsFeedProvider.Load: the news feed has not been started");
        return;
    }
    _loader->Load(id, Engine::Bind(*this, [this](std::optional<std::vector<NewsFeedItem>> items) {
                      OnRefreshItemsSingle(std::move(items));
                  }));
}

void NewsFeedProvider::OnRefreshItems(std::optional<std::vector<NewsFeedItem>> items) {
    if (!items) {
        // None means there was no readable cache. The next list to arrive is then marked wholly
        // read and seen, so a first start shows no backlog as unread; entries that come after it
        // count as new.
        _doInit = true;
        return;
    }
    MergeItems(std::move(*items));
    if (_doInit) {
        MarkAllAsRead();
        MarkAllAsSeen();
    }
    _doInit = false;
}

void NewsFeedProvider::OnRefreshItemsSingle(std::optional<std::vector<NewsFeedItem>> items) {
    // Merged before the event, so a handler already finds the entry in Items.
    OnRefreshItems(std::move(items));
    OnSingleItemRequestComplete.Raise();
}

void NewsFeedProvider::MergeItems(std::vector<NewsFeedItem> items) {
    if (Items) {
        std::vector<NewsFeedItem> merged = std::move(*Items);
        // An entry already held wins over a delivered one with the same ShortID. Those just
        // appended are searched too, so a delivery cannot bring in duplicates of its own.
        for (NewsFeedItem& item : items)
            if (std::ranges::none_of(merged, [&](const NewsFeedItem& old) { return old.ShortID() == item.ShortID(); }))
                merged.push_back(std::move(item));
        std::ranges::stable_sort(merged, std::ranges::greater{}, &NewsFeedItem::Timestamp);
        Items = std::move(merged);
    } else {
        Items = std::move(items);
    }
    const int before = int(Items->size()) - int(_readItemIDs.size());

    // The lists follow the entries, in their order, and so never outgrow them.
    const auto prune = [&](const std::vector<std::string>& ids) {
        // The ids are rebuilt by walking the entries: with entries C, B, A and ids A, X, C the
        // result is C, A. X has no entry and is dropped.
        std::vector<std::string> kept;
        for (const NewsFeedItem& item : *Items)
            if (Contains(ids, item.ID) && !Contains(kept, item.ID))
                kept.push_back(item.ID);
        return kept;
    };
    _readItemIDs = prune(_readItemIDs);
    _seenItemIDs = prune(_seenItemIDs);
    _loader->SaveReadItemIDs(_readItemIDs);
    _loader->SaveSeenItemIDs(_seenItemIDs);

    // Raised once the entries and both id lists agree, so a handler may query any of them.
    OnItemsLoaded.Raise();
    if (NewItemCount() != before)
        RaiseCount();
}

int NewsFeedProvider::NewItemCount() const {
    // Five entries and two read ids give 3. The floor matters before the first delivery, when the
    // ids from the file are loaded but the list is still empty.
    return Items ? std::max(0, int(Items->size()) - int(_readItemIDs.size())) : 0;
}

// The pointers lead into Items, whose storage MergeItems replaces, so they must not be kept past
// the next delivery.
std::vector<const NewsFeedItem*> NewsFeedProvider::NewItems() const {
    std::vector<const NewsFeedItem*> unread;
    if (Items)
        for (const NewsFeedItem& item : *Items)
            if (!IsItemRead(item))
                unread.push_back(&item);
    return unread;
}

void NewsFeedProvider::RaiseCount() const {
    OnNewItemsCountChanged.Raise(NewItemCount());
}

// An entry already read returns early, with no write and no event. This also keeps ids unique,
// which NewItemCount needs because it subtracts sizes.
void NewsFeedProvider::MarkAsRead(const NewsFeedItem& item) {
    if (Contains(_readItemIDs, item.ID) || !_loader)
        return;
    _readItemIDs.push_back(item.ID);
    _loader->SaveReadItemIDs(_readItemIDs);
    RaiseCount();
}

void NewsFeedProvider::MarkAllAsRead() {
    if (!Items || !_loader)
        return;
    for (const NewsFeedItem& item : *Items)
        if (!Contains(_readItemIDs, item.ID))
            _readItemIDs.push_back(item.ID);
    _loader->SaveReadItemIDs(_readItemIDs);
    RaiseCount();
}

// No event follows, as the unread count depends on the read ids alone.
void NewsFeedProvider::MarkAsSeen(const NewsFeedItem& item) {
    if (Contains(_seenItemIDs, item.ID) || !_loader)
        return;
    _seenItemIDs.push_back(item.ID);
    _loader->SaveSeenItemIDs(_seenItemIDs);
}

void NewsFeedProvider::MarkAllAsSeen() {
    if (!Items || !_loader)
        return;
    bool added = false;
    for (const NewsFeedItem& item : *Items)
        if (!Contains(_seenItemIDs, item.ID)) {
            _seenItemIDs.push_back(item.ID);
            added = true;
        }
    // Without a new id the file is left alone.
    if (added)
        _loader->SaveSeenItemIDs(_seenItemIDs);
}

bool NewsFeedProvider::IsItemRead(const NewsFeedItem& item) const {
    return Contains(_readItemIDs, item.ID);
}

// False before Init and for an empty list.
bool NewsFeedProvider::IsAnyUnseen() const {
    return Items &&
           std::ranges::any_of(*Items, [&](const NewsFeedItem& item) { return !Contains(_seenItemIDs, item.ID); });
}

void NewsFeedProvider::OpenUrl(const std::string& url, std::string_view source, std::string_view linkIdentifier) {
    // With the source "TextHref" an event is named "OpenExternalURL-TextHref"; without a source
    // the name has no suffix.
    const std::string suffix = source.empty() ? "" : "-" + std::string(source);
    if (!NewsFeedFormatter::IsInternalUrl(url)) {
        Analytics::LogEvent("NewsFeed", "OpenExternalURL" + suffix, url);
        OpenExternalURL(url);
        return;
    }
    if (const std::string target = NewsFeedFormatter::FormatInternalUrl(url); !target.empty()) {
        Analytics::LogEvent("NewsFeed", "OpenInternalURL" + suffix, target);
        if (NewsFeedProvider* provider = Instance())
            provider->OpenInternalURL(target);
        return;
    }
    // Reached by an internal address that gave no target. If it names no store page either,
    // nothing is opened or logged.
    const std::string store = NewsFeedFormatter::FormatInternalStoreParam(url);
    if (store.empty())
        return;
    Analytics::LogEvent("NewsFeed", "OpenMarket" + suffix, store);
    // A link identifier "top" gives the campaign "newsfeed-top", and an empty one plain
    // "newsfeed".
    const std::string campaign =
        "newsfeed" + (linkIdentifier.empty() ? std::string() : "-" + std::string(linkIdentifier));
    Market::OpenMarket(store, AppIdentifier::ApplicationIdentifier(), campaign);
}

void NewsFeedProvider::OpenInternalURL(const std::string& url) {
    const std::string& self = NewsFeedFormatter::SelfScheme();
    // The test for an empty scheme is needed because every address starts with an empty string and
    // would be redirected. Without a handler, the app's own addresses go to the URL manager too.
    if (OnRedirectInternalURL.HasHandlers() && !self.empty() && url.starts_with(self))
        OnRedirectInternalURL.Raise(url);
    else
        OpenExternalURL(url);
}

void NewsFeedProvider::OpenExternalURL(const std::string& url) {
    // The URL manager hands the address on only when its scheme is one that may be opened.
    OpenURLManager::OpenURL(url);
}

} // namespace Orvane::Service::NewsFeed
