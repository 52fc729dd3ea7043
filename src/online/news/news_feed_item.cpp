/*
 * Reads a news entry from its JSON document and checks what the server sent. ParseDate walks the
 * text once with a shared position: Digits and Take move it forward only when they match, so an
 * optional part can be tried and passed over. DateOf turns a missing or unreadable date into an
 * exception, which ends the construction for the timestamp but is caught for the start and end
 * dates.
 */
#include "online/news/news_feed_item.h"

#include "engine/base/files.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace Orvane::Service::NewsFeed {
namespace {

/// Reads `count` digits at `at`, and moves past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
    // The width is exact, so "2019-5-02" is refused for its one-digit month. On failure `at` stays
    // where it was.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    at += count;
    return value;
}

bool Take(std::string_view text, std::size_t& at, char expected) {
    if (at < text.size() && text[at] == expected) {
        ++at;
        return true;
    }
    return false;
}

// `month` must be 1 to 12, as it indexes the table. Century years are leap only when 400 divides
// them: 2000 has a February 29, 1900 has none.
int DaysInMonth(int year, int month) {
    constexpr std::array DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[std::size_t(month - 1)];
}

DateTime DateOf(const Json& data, std::string_view name) {
    const auto text = JsonDocument::Text(data, name);
    if (!text)
        throw std::runtime_error(std::string(name) + " is missing");
    const auto date = ParseDate(*text);
    if (!date)
        throw std::runtime_error(std::string(name) + " is not a date: " + *text);
    return *date;
}

} // namespace

std::optional<DateTime> ParseDate(std::string_view text) {
    std::size_t at = 0;
    DateTime date;
    const auto year = Digits(text, at, 4);
    if (!year || !Take(text, at, '-'))
        return std::nullopt;
    const auto month = Digits(text, at, 2);
    if (!month || !Take(text, at, '-'))
        return std::nullopt;
    const auto day = Digits(text, at, 2);
    // The month is tested before DaysInMonth is called, which relies on its range.
    if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    date.year = *year, date.month = *month, date.day = *day;

    int offsetMinutes = 0;
    // A zone is read only after a time, so "2019-05-02Z" fails at the end-of-text check. Seconds
    // may be left out, minutes may not.
    if (Take(text, at, 'T') || Take(text, at, ' ')) {
        const auto hour = Digits(text, at, 2);
        if (!hour || !Take(text, at, ':'))
            return std::nullopt;
        const auto minute = Digits(text, at, 2);
        if (!minute || *hour > 23 || *minute > 59)
            return std::nullopt;
        date.hour = *hour, date.minute = *minute;
        if (Take(text, at, ':')) {
            const auto second = Digits(text, at, 2);
            if (!second || *second > 59)
                return std::nullopt;
            date.second = *second;
            if (Take(text, at, '.') || Take(text, at, ',')) {
                // Milliseconds from the first three digits of the fraction, the rest ignored.
                std::size_t digits = 0;
                for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
                    if (digits < 3)
                        date.millisecond = date.millisecond * 10 + (text[at] - '0');
                if (digits == 0)
                    return std::nullopt;
                // Pads a short fraction to milliseconds: ".5" is read as 5 and becomes 500, while
                // ".1234" stops at 123.
                for (; digits < 3; ++digits)
                    date.millisecond *= 10;
            }
        }
        if (!Take(text, at, 'Z') && at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int sign = text[at++] == '-' ? -1 : 1;
            const auto hours = Digits(text, at, 2);
            // The colon is optional, so "+02:00" and "+0200" read alike, but "+02" is refused for
            // its missing minutes.
            Take(text, at, ':');
            const auto minutes = Digits(text, at, 2);
            if (!hours || !minutes || *hours > 23 || *minutes > 59)
                return std::nullopt;
            // The offset is how far local time runs ahead of UTC, so it is subtracted below:
            // "10:30+02:00" gives 120 minutes and becomes 08:30.
            offsetMinutes = sign * (*hours * 60 + *minutes);
        }
    }
    // Leftover characters make the whole text invalid, so no date is taken from the start of a
    // longer text.
    if (at != text.size())
        return std::nullopt;
    if (offsetMinutes == 0)
        return date;
    // Shifted into UTC, a date at either end of the range can leave it.
    const std::int64_t universal = date.UnixMilliseconds() - std::int64_t{offsetMinutes} * 60'000;
    // "0001-01-01T00:30+01:00" would fall into the year before the first, and is refused.
    if (universal < DateTime::Min().UnixMilliseconds() || universal > DateTime::Max().UnixMilliseconds())
        return std::nullopt;
    return DateTime::FromUnixMilliseconds(universal);
}

bool IsPlainId(std::string_view id) {
    // A plain file name holds no slash, is not "." or "..", and has no control character, NUL or line break.
    constexpr std::size_t LONGEST = 200;
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 letters would be negative
    // there and count as control characters.
    return id.size() <= LONGEST && Engine::Files::IsPlainName(id) &&
           std::ranges::none_of(id, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

NewsFeedItem::NewsFeedItem(const Json& document, const std::string& language) : MediaItem(document, language) {
    // The base class has filled ID by now. It is checked before the rest is read, so no object
    // exists with an id that cannot name a file.
    if (!IsPlainId(ID))
        throw std::runtime_error("the id cannot name a file");
    const Json& data = JsonDocument::Member(document, "data");
    Apps = ParseTags(data, "apps");
    Tags = ParseTags(data, "tags");
    Timestamp = DateOf(data, "timestamp");
    // Guarded together: what was read before a failure stays.
    try {
        // An unreadable start date also skips the end date, and both keep their defaults. If only
        // the end date fails, the start date is kept.
        StartDate = DateOf(data, "startDate");
        EndDate = DateOf(data, "endDate");
    } catch (const std::runtime_error&) { // NOLINT(bugprone-empty-catch): a date it lacks leaves that end open
    }
}

std::string NewsFeedItem::ShortID() const {
    const std::size_t first = ID.find('_');
    // Without a first "_" the second search is skipped and npos carried on. "medium_2_ab_c" gives
    // "ab_c", as later underscores stay; "medium_2" is returned whole.
    const std::size_t second = first == std::string::npos ? first : ID.find('_', first + 1);
    return second == std::string::npos ? ID : ID.substr(second + 1);
}

} // namespace Orvane::Service::NewsFeed
