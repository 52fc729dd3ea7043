#include "online/news/news_feed_formatter.h"

#include "core/localization/culture_info.h"
#include "core/localization/localization.h"
#include "platform/open_url_manager.h"
#include <algorithm>

namespace Orvane::Service::NewsFeed::NewsFeedFormatter {
namespace {

std::string& SelfSchemeValue() {
    static std::string scheme;
    return scheme;
}

bool StartsWithAny(std::string_view url, std::initializer_list<std::string_view> schemes) {
    return std::ranges::any_of(schemes, [&](std::string_view scheme) { return url.starts_with(scheme); });
}

/// "self://" stands for this app only once its scheme is known.
bool IsSelfLink(std::string_view url) {
    return url.starts_with(selfSchemeTemplate) && !SelfScheme().empty();
}

bool SelfIsOneOf(std::initializer_list<std::string_view> schemes) {
    return std::ranges::count(schemes, std::string_view(SelfScheme())) > 0;
}

/// Every occurrence, as a link to the other edition replaces them all.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again and the
    // loop ends even if `to` contains `from`. `from` must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool CanOpen(std::string_view url) {
    const OpenURLManager* manager = OpenURLManager::Instance();
    // Without a manager nothing counts as openable, and FormatInternalUrl then returns an empty
    // text.
    return manager && manager->CanOpenURL(url);
}

std::optional<std::string> English(const Gallery::MediaItem::Localized<std::string>& texts) {
    const auto found = texts.find("en");
    return found == texts.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

const std::string& SelfScheme() {
    return SelfSchemeValue();
}

void SetSelfScheme(std::string scheme) {
    SelfSchemeValue() = std::move(scheme);
}

std::string FormatName(const NewsFeedItem& item) {
    return item.Name;
}

std::string FormatDescription(const NewsFeedItem& item) {
    return item.Description;
}

std::optional<std::string> FormatOriginalName(const NewsFeedItem& item) {
    return English(item.Names);
}

std::optional<std::string> FormatOriginalDescription(const NewsFeedItem& item) {
    return English(item.Descriptions);
}

// Only the titles are looked at; an entry with a translated description alone does not count.
bool IsTranslated(const NewsFeedItem& item) {
    const std::string language = Localization::ActiveLanguageShort();
    return language != "en" && item.Names.contains(language);
}

bool IsAutoTranslated(const NewsFeedItem& item) {
    // A language without an entry in the map counts as not translated by machine.
    const auto found = item.AutoLocalization.find(Localization::ActiveLanguageShort());
    return found != item.AutoLocalization.end() && found->second;
}

std::string FormatDate(const NewsFeedItem& item) {
    // The date is kept in UTC and turned into local time here, once. The minimum date has no earlier local time.
    const DateTime local = item.StartDate == DateTime::Min() ? item.StartDate : item.StartDate.ToLocalTime();
    return Localization::RegionCultureInfo().Format(local, "MMM d, yyyy");
}

std::string FormatLinkTitleSimple(const Gallery::MediaLink& link) {
    const char* key = IsGF2Scheme(link.Url)    ? "NewsFeedOpenGlimmerfold2"
                      : IsZKL2Scheme(link.Url) ? "NewsFeedOpenSkyloom2"
                                               : "NewsFeedOpenExternal";
    return Localization::Localize(key, "newsfeed");
}

std::string FormatLinkTitle(const Gallery::MediaLink& link) {
    return link.Title.empty() ? FormatLinkTitleSimple(link) : link.Title;
}

std::string FormatIcon(const Gallery::MediaLink& link) {
    return IsGF2Scheme(link.Url) ? "Glimmerfold2" : IsZKL2Scheme(link.Url) ? "Skyloom2" : "";
}

bool IsGF2Scheme(std::string_view url) {
    return StartsWithAny(url, {gf2Scheme, gf2freeScheme}) ||
           (url.starts_with(selfSchemeTemplate) && SelfIsOneOf({gf2Scheme, gf2freeScheme}));
}

bool IsZKL2Scheme(std::string_view url) {
    return StartsWithAny(url, {zkl2Scheme, zkl2freeScheme, zkl2eduScheme}) ||
           (url.starts_with(selfSchemeTemplate) && SelfIsOneOf({zkl2Scheme, zkl2freeScheme, zkl2eduScheme}));
}

bool IsInternalUrl(std::string_view url) {
    return StartsWithAny(url, {gf2Scheme, gf2freeScheme, zkl2Scheme, zkl2freeScheme, zkl2eduScheme}) || IsSelfLink(url);
}

bool IsAllowedInternalUrl(std::string_view url) {
    return StartsWithAny(url, {gf2Scheme, zkl2Scheme}) || IsSelfLink(url);
}

bool IsSelfScheme(std::string_view url, std::string_view scheme) {
    return url.starts_with(selfSchemeTemplate) && SelfScheme() == scheme;
}

// A link to elsewhere passes unchanged, but an internal one comes back empty when no installed app
// takes it.
std::string FormatUrl(const Gallery::MediaLink& link) {
    return IsInternalUrl(link.Url) ? FormatInternalUrl(link.Url) : link.Url;
}

std::string FormatInternalUrl(std::string url) {
    const std::string& self = SelfScheme();
    // A link to the full edition, shown by another edition of that app, is meant for the edition that shows it.
    if (!self.empty() && !url.starts_with(selfSchemeTemplate)) {
        if (self == gf2freeScheme)
            url = ReplaceAll(url, gf2Scheme, gf2freeScheme);
        else if (self == zkl2freeScheme)
            url = ReplaceAll(url, zkl2Scheme, zkl2freeScheme);
        else if (self == zkl2eduScheme)
            url = ReplaceAll(url, zkl2Scheme, zkl2eduScheme);
    }
    if (CanOpen(url))
        return url;
    if (IsSelfLink(url)) {
        if (std::string own = ReplaceAll(url, selfSchemeTemplate, self); CanOpen(own))
            return own;
    }
    if (url.starts_with(gf2Scheme)) {
        if (std::string free = ReplaceAll(url, gf2Scheme, gf2freeScheme); CanOpen(free))
            return free;
    } else if (url.starts_with(zkl2Scheme)) {
        if (std::string free = ReplaceAll(url, zkl2Scheme, zkl2freeScheme); CanOpen(free))
            return free;
    }
    // Tested apart from the chain above, because a link whose free form cannot be opened still has
    // the edu form to try.
    if (url.starts_with(zkl2Scheme))
        if (std::string edu = ReplaceAll(url, zkl2Scheme, zkl2eduScheme); CanOpen(edu))
            return edu;
    return {};
}

std::string FormatInternalStoreParam(std::string_view url) {
    return url.starts_with(gf2Scheme) ? "Glimmerfold2Free" : url.starts_with(zkl2Scheme) ? "Skyloom2Free" : "";
}

} // namespace Orvane::Service::NewsFeed::NewsFeedFormatter
