/*
 * Turns hours, angles, distances, periods and dates into display text. Hours and angles are split
 * by shared helpers that work on a magnitude, so each caller adds the sign or suffix itself. Most
 * other quantities go through FormatValue, which rounds and trims, and then get a localized unit
 * name. Dates use the invariant culture, so month names do not follow the interface language.
 */
#include "core/utils/format_utils.h"

#include "astronomy/time/time_utils.h"
#include "core/localization/localization.h"

#include <cmath>
#include <fmt/core.h>

namespace Orvane::FormatUtils {

using Localization::Localize;

namespace {

constexpr double DAYS_PER_JULIAN_YEAR = 365.25;

struct Sexagesimal {
    double whole, minutes, seconds;
};

// Needs zero or more seconds. 18450 gives 5, 7 and 30.
Sexagesimal SplitSeconds(double seconds) {
    return {std::floor(seconds / 3600), std::floor(std::fmod(seconds, 3600) / 60), std::fmod(seconds, 60)};
}

/// To the whole second below. The slack keeps 0.1 h, which is stored a little short, from losing a second.
Sexagesimal Truncated(double value) {
    return SplitSeconds(std::floor(std::abs(value) * 3600 + 1e-6));
}

std::string WithUnit(double value, std::string_view unitKey, int maxDecimals = 2) {
    return FormatValue(value, maxDecimals) + " " + Localize(unitKey);
}

} // namespace

std::string HourToString(double hours) {
    const auto [whole, minutes, seconds] = Truncated(hours);
    return fmt::format("{}{:.0f}{} {:02.0f}{} {:02.0f}{}", hours < 0 ? "-" : "", whole, Localize("shour"), minutes,
                       Localize("sminute"), seconds, Localize("ssecond"));
}

// Counts in hundredths of a second, 360000 to the degree: -12.5 becomes 4500000, then 45000
// seconds, then 12, 30 and 0. With `withPlus`, zero gets the plus too.
std::string DegreeToString(double degrees, bool withPlus) {
    // Rounded before it is split, so that 59.999 seconds carry into the minutes.
    const auto [whole, minutes, seconds] = SplitSeconds(std::round(std::abs(degrees) * 360000) / 100);
    const char* plus = withPlus ? "+" : "";
    return fmt::format("{}{:.0f}° {:02.0f}' {:.2f}\"", degrees < 0 ? "-" : plus, whole, minutes, seconds);
}

// The remainder takes 190 to -170, which prints as 170 with the negative suffix; zero takes the
// positive one. Smaller fields are cut off, not rounded, so 12.9 with one field shows 12.
std::string FormatLonLat(double degrees, std::string_view positive, std::string_view negative, int fields) {
    const double wrapped = std::remainder(degrees, 360);
    const std::string_view suffix = wrapped < 0 ? negative : positive;
    const auto [whole, minutes, seconds] = Truncated(wrapped);
    if (fields == 1)
        return fmt::format("{:.0f}°{}", whole, suffix);
    if (fields == 2)
        return fmt::format("{:.0f}° {:02.0f}'{}", whole, minutes, suffix);
    return fmt::format("{:.0f}° {:02.0f}' {:02.0f}\"{}", whole, minutes, seconds, suffix);
}

std::string FormatValue(double value, int maxDecimals) {
    const double scale = std::pow(10, maxDecimals);
    // Rounding first sends halves away from zero: 0.125 becomes 0.13, where formatting alone would
    // give 0.12.
    std::string text = fmt::format("{:.{}f}", std::round(value * scale) / scale, maxDecimals);
    // Without this test a number printed with no decimals would lose real zeros, 100 turning into
    // 1.
    if (text.find('.') != text.npos)
        text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    // A small negative such as -0.001 rounds to minus zero.
    return text == "-0" ? "0" : text;
}

std::string FormatDistancePC(double parsecs) {
    if (parsecs < 1e3)
        return WithUnit(parsecs, "sparsec");
    return parsecs < 1e6 ? WithUnit(parsecs / 1e3, "skparsec") : WithUnit(parsecs / 1e6, "smparsec");
}

std::string FormatDistanceLY(double lightYears) {
    return WithUnit(lightYears, "lightyear", 3);
}

std::string FormatDistanceAU(double astronomicalUnits) {
    return WithUnit(astronomicalUnits, "AU");
}

std::string FormatKM(double kilometres) {
    return WithUnit(kilometres, "kmeter");
}

std::string FormatSpeed(double kilometresPerSecond) {
    return fmt::format("{:.15g} {}/{}", kilometresPerSecond, Localize("kmeter"), Localize("ssecond"));
}

std::string FormatYears(double years) {
    return WithUnit(years, "julianyears");
}

// 400 days give 1.1 years, 2 days give 48 hours and 0.02 days give 28.8 minutes.
std::string FormatPeriod(double days) {
    if (days > 365)
        return FormatYears(days / DAYS_PER_JULIAN_YEAR);
    return days * 24 > 1 ? WithUnit(days * 24, "shour") : WithUnit(days * 1440, "sminute", 3);
}

std::string FormatDay(double day) {
    // Day 63 is 5 March in a common year but 4 March in a leap year.
    return CultureInfo::Invariant().Format(DateTime{.year = DateTime::UtcNow().year}.AddHours(day * 24), "d MMMM");
}

std::string FormatTime(double jd) {
    return jd == 0 ? "-" : CultureInfo::Invariant().FormatShortTime(TimeUtils::LocalDate(jd));
}

std::string FormatDateAndTime(double jd) {
    // A negated range test, so that NaN, which fails both comparisons, is refused as well.
    if (!(jd >= TimeUtils::UTCtoJD(DateTime::Min()) && jd <= TimeUtils::UTCtoJD(DateTime::Max())))
        return "errorJD";
    return CultureInfo::Invariant().Format(TimeUtils::LocalDate(jd), "yyyy-MMM-dd hh:mm:ss a");
}

} // namespace Orvane::FormatUtils
