/*
 * Wraps ICU's date formats and collation behind a culture that is nothing but a name. Each call
 * builds its ICU locale and formatter or collator anew from that name, and throws when ICU cannot
 * provide them. The invariant culture has an empty name, uses English and has fixed patterns for
 * short dates and times.
 */
#include "core/localization/culture_info.h"

#include <algorithm>
#include <memory>
#include <span>
#include <unicode/coll.h>
#include <unicode/gregocal.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

namespace Orvane {
namespace {

icu::Locale LocaleOf(const std::string& name) {
    return name.empty() ? icu::Locale::getEnglish() : icu::Locale::createCanonical(name.c_str());
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    return text.toUTF8String(utf8);
}

/// Takes a new ICU object, which is null or comes with a failure when ICU lacks its data.
template <class T>
std::unique_ptr<T> Adopt(T* created, const UErrorCode& status) {
    // Ownership is taken before the test, so an object that came with a failure is still freed.
    // The status is a reference and therefore shows what the creating call wrote to it.
    std::unique_ptr<T> object(created);
    if (!object || U_FAILURE(status))
        throw std::runtime_error(std::string("no culture data: ") + u_errorName(status));
    return object;
}

/// Writes the fields as they are: no zone, and Gregorian in every year and region.
std::string FormatFields(icu::DateFormat& format, const DateTime& time) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    // By default ICU counts dates before 15 October 1582 in the Julian calendar. Moving the change
    // to the earliest DateTime avoids that.
    calendar.setGregorianChange(double(DateTime::Min().UnixMilliseconds()), status);
    // The format takes a copy of the calendar, and with it the GMT zone.
    format.setCalendar(calendar);
    icu::UnicodeString text;
    return ToUtf8(format.format(double(time.UnixMilliseconds()), text));
}

} // namespace

std::optional<CultureInfo> CultureInfo::CreateSpecificCulture(std::string_view name) {
    icu::Locale locale = icu::Locale::createCanonical(std::string(name).c_str());
    int count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    const std::string language = locale.getLanguage();
    // ICU makes a locale from almost any text, so the language is looked up among those it has
    // data for.
    if (std::ranges::none_of(std::span(available, count),
                             [&](const icu::Locale& known) { return language == known.getLanguage(); }))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Fills in the likeliest region: "de" becomes "de-DE", while "de-AT" keeps its own. A script
    // that is added or given does not enter the name.
    locale.addLikelySubtags(status);
    const std::string_view country = locale.getCountry();
    return CultureInfo(country.empty() ? language : language + "-" + std::string(country));
}

std::string CultureInfo::Format(const DateTime& time, std::string_view pattern) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = LocaleOf(_name);
    // Some regions default to another calendar, such as the Buddhist one in Thailand. A failure
    // here stays in the status, and Adopt reports it.
    locale.setKeywordValue("calendar", "gregorian", status);
    return FormatFields(
        *Adopt(new icu::SimpleDateFormat(icu::UnicodeString::fromUTF8(pattern), locale, status), status), time);
}

std::string CultureInfo::FormatShortDate(const DateTime& time) const {
    if (_name.empty())
        return Format(time, "MM/dd/yyyy");
    UErrorCode status = U_ZERO_ERROR;
    // The skeleton only names the fields; the locale sets their order and separators, such as
    // 3/5/2024 in the United States and 5.3.2024 in Germany.
    return FormatFields(*Adopt(icu::DateFormat::createInstanceForSkeleton(u"yMd", LocaleOf(_name), status), status),
                        time);
}

std::string CultureInfo::FormatShortTime(const DateTime& time) const {
    if (_name.empty())
        return Format(time, "HH:mm");
    UErrorCode status = U_ZERO_ERROR;
    // The "j" stands for the hour in the region's own 12-hour or 24-hour style.
    return FormatFields(*Adopt(icu::DateFormat::createInstanceForSkeleton(u"jm", LocaleOf(_name), status), status),
                        time);
}

int CultureInfo::Compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    // The collator lives until the end of this statement, so a long sort makes one per comparison.
    return Adopt(icu::Collator::createInstance(LocaleOf(_name), status), status)->compareUTF8(a, b, status);
}

} // namespace Orvane
