/*
 * Converts calendar fields to a count of milliseconds since 1970 and back. AddSeconds adds to that
 * count and lets FromUnixMilliseconds rebuild the fields, so carries over months and leap years
 * need no code of their own. The zone conversions are AddSeconds with the device's offset. The
 * time source is the one piece of shared state, held in an atomic.
 */
#include "astronomy/time/date_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Orvane {

namespace Chrono = std::chrono;

namespace {

std::atomic<DateTime::TimeSource> timeSource = nullptr;

Chrono::sys_days DayOf(const DateTime& time) {
    return Chrono::year(time.year) / time.month / time.day;
}

} // namespace

void DateTime::SetTimeSource(TimeSource source) {
    timeSource = source;
}

DateTime DateTime::UtcNow() {
    // One read, so that a source cleared by another thread between the test and the call cannot
    // leave a null pointer to call.
    const TimeSource source = timeSource;
    const auto sinceEpoch = (source ? source() : Chrono::system_clock::now()).time_since_epoch();
    return FromUnixMilliseconds(Chrono::floor<Chrono::milliseconds>(sinceEpoch).count());
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    const Chrono::sys_time<Chrono::milliseconds> instant{
        Chrono::milliseconds(std::clamp(milliseconds, Min().UnixMilliseconds(), Max().UnixMilliseconds()))};
    // Rounds down, not towards zero: -1 ms belongs to 31 December 1969, 23:59:59.999.
    const auto midnight = Chrono::floor<Chrono::days>(instant);
    const Chrono::year_month_day date(midnight);
    const Chrono::hh_mm_ss time(instant - midnight);
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            int(time.hours().count()),
            int(time.minutes().count()),
            int(time.seconds().count()),
            int(time.subseconds().count())};
}

std::int64_t DateTime::UnixMilliseconds() const {
    return UnixSeconds() * 1000 + millisecond;
}

std::int64_t DateTime::UnixSeconds() const {
    const std::int64_t days = DayOf(*this).time_since_epoch().count();
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

DateTime DateTime::AddSeconds(double seconds) const {
    constexpr double longerThanTheCalendar = 1e12;
    // std::clamp would let NaN through to llround; the bound keeps the product within 1e15, well
    // inside 64 bits.
    const double bounded = std::isnan(seconds) ? 0 : std::clamp(seconds, -longerThanTheCalendar, longerThanTheCalendar);
    return FromUnixMilliseconds(UnixMilliseconds() + std::llround(bounded * 1000));
}

int DateTime::LocalOffsetSeconds() const {
    const std::time_t instant = UnixSeconds();
    std::tm local{};
    return localtime_r(&instant, &local) ? int(local.tm_gmtoff) : 0;
}

DateTime DateTime::ToUniversalTime() const {
    // The offset depends on the instant that is sought; the second look-up settles it across a change of the clocks.
    const DateTime guess = AddSeconds(-LocalOffsetSeconds());
    return AddSeconds(-guess.LocalOffsetSeconds());
}

} // namespace Orvane
