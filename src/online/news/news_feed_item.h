/// One entry of the news feed: a gallery media document with its tags, the apps it concerns and its dates.
#pragma once

#include "astronomy/time/date_time.h"
#include "online/gallery/media_item.h"

namespace Orvane::Service::NewsFeed {

class NewsFeedItem : public Gallery::MediaItem {
public:
    /// Throws std::runtime_error for a document that is no media document, or whose "data" lacks a readable
    /// "timestamp". A start or end date that cannot be read is the minimum date.
    /// Also throws for an id that is not plain (IsPlainId). `language` as for MediaItem; any thread.
    NewsFeedItem(const Json& document, const std::string& language);

    /// The part of the id after its "medium_2_" (any two "_"-separated words): old and new copies of one entry share
    /// it. The whole id when it has fewer parts.
    std::string ShortID() const;

    std::vector<std::string> Tags, Apps;
    /// In UTC; DateTime::Min() when the document has none.
    DateTime StartDate, EndDate, Timestamp;
    /// No document fills it.
    std::optional<std::string> VideoURL;
};

/// A date and time as the server writes it: "2019-05-02", "2019-05-02T10:30:00", with seconds, fractions, and "Z" or
/// an offset such as "+02:00". A text without a zone is UTC. None for anything else, or beyond the years 1 to 9999.
std::optional<DateTime> ParseDate(std::string_view text);

/// Whether an id from a server may become a file name and part of an address, and be one line of a list.
bool IsPlainId(std::string_view id);

} // namespace Orvane::Service::NewsFeed
