/// The texts of the news views: titles and descriptions in the active language and in English, the date line, link
/// captions and icons by scheme, and links to the maker's apps rewritten for the edition that is installed.
/// Main thread only.
#pragma once

#include "online/news/news_feed_item.h"

namespace Orvane::Service::NewsFeed::NewsFeedFormatter {

// NOLINTBEGIN(readability-identifier-naming): the news service's own names for the link schemes
inline constexpr std::string_view gf2Scheme = "glimmerfold2://";
inline constexpr std::string_view gf2freeScheme = "glimmerfold2free://";
inline constexpr std::string_view zkl2Scheme = "skyloom2://";
inline constexpr std::string_view zkl2freeScheme = "skyloom2free://";
inline constexpr std::string_view zkl2eduScheme = "skyloom2edu://";
/// Stands for the app that shows the link.
inline constexpr std::string_view selfSchemeTemplate = "self://";
// NOLINTEND(readability-identifier-naming)

/// This app's scheme with "://"; empty before the news feed starts, or for an app without a scheme.
const std::string& SelfScheme();
void SetSelfScheme(std::string scheme);

std::string FormatName(const NewsFeedItem& item);
std::string FormatDescription(const NewsFeedItem& item);
/// In English; none when the entry has no English text.
std::optional<std::string> FormatOriginalName(const NewsFeedItem& item);
std::optional<std::string> FormatOriginalDescription(const NewsFeedItem& item);
/// The active language is not English and the entry has a title in it.
bool IsTranslated(const NewsFeedItem& item);
/// Whether the text in the active language was translated by machine.
bool IsAutoTranslated(const NewsFeedItem& item);
/// The start date in the device's zone, "MMM d, yyyy" in the region's language.
std::string FormatDate(const NewsFeedItem& item);

std::string FormatLinkTitle(const Gallery::MediaLink& link);
std::string FormatLinkTitleSimple(const Gallery::MediaLink& link);
/// "Glimmerfold2", "Skyloom2", or empty for a link to elsewhere.
std::string FormatIcon(const Gallery::MediaLink& link);

bool IsGF2Scheme(std::string_view url);
bool IsZKL2Scheme(std::string_view url);
bool IsInternalUrl(std::string_view url);
bool IsAllowedInternalUrl(std::string_view url);
bool IsSelfScheme(std::string_view url, std::string_view scheme);

std::string FormatUrl(const Gallery::MediaLink& link);
/// The link in the form that an installed app of the maker takes, or empty when none takes it.
std::string FormatInternalUrl(std::string url);
/// The catalogue name of the app whose store page to open, or empty.
std::string FormatInternalStoreParam(std::string_view url);

} // namespace Orvane::Service::NewsFeed::NewsFeedFormatter
