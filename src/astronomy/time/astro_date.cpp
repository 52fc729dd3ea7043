/*
 * Converts between Julian dates and calendar fields, and between time scales. The scales form a
 * chain, UTC to TAI to TT to TDB; longer conversions are composed of single steps, and one
 * leap-second table serves the UTC end in both directions. The way back to UTC yields calendar
 * fields, because a Julian date cannot tell a leap second from the second after it.
 */
#include "astronomy/time/astro_date.h"

#include "astronomy/astro_constants.h"
#include "engine/base/mathf.h"

#include <algorithm>
#include <array>

namespace Orvane::Astronomy {
namespace {

using Engine::Mathf::ToInt;

/// TAI - UTC is `seconds` from the UTC Julian date `t` on.
struct LeapSecondRecord {
    int seconds;
    double t;
};

// Must ascend, since lookups take the last record that applies and TAItoUTC compares neighbours.
// The array size must match the number of records: a spare one would be all zeros and match any
// positive date.
constexpr std::array<LeapSecondRecord, 25> LEAP_SECONDS{{
    {10, 2441317.5}, {11, 2441499.5}, {12, 2441683.5}, {13, 2442048.5}, {14, 2442413.5},
    {15, 2442778.5}, {16, 2443144.5}, {17, 2443509.5}, {18, 2443874.5}, {19, 2444239.5},
    {20, 2444786.5}, {21, 2445151.5}, {22, 2445516.5}, {23, 2446247.5}, {24, 2447161.5},
    {25, 2447892.5}, {26, 2448257.5}, {27, 2448804.5}, {28, 2449169.5}, {29, 2449534.5},
    {30, 2450083.5}, {31, 2450630.5}, {32, 2451179.5}, {33, 2453736.5}, {34, 2454832.5},
}};

constexpr double TT_MINUS_TAI = 32.184;
constexpr double LAST_JULIAN_CALENDAR_DAY = 2299160;
/// Dates are held within this many days of the Julian epoch, so that the year fits an int.
constexpr double FARTHEST_DAY = 1e11;

int LeapSecondsAt(double jd) {
    int seconds = LEAP_SECONDS.front().seconds;
    for (const LeapSecondRecord& record : LEAP_SECONDS) {
        if (record.t <= jd)
            seconds = record.seconds;
    }
    return seconds;
}

} // namespace

AstroDate::AstroDate(const DateTime& time)
    : AstroDate(time.year, time.month, time.day, time.hour, time.minute, time.second + time.millisecond / 1000.0) {}

// J. Meeus, Astronomical Algorithms, chapter 7.
AstroDate::AstroDate(double jd, float localZone) {
    // NaN needs its own test, because clamp would let it through to the integer conversions.
    jd = std::isnan(jd) ? 0 : std::clamp(jd, -FARTHEST_DAY, FARTHEST_DAY);
    // Julian days begin at noon; the half day moves the change to midnight.
    const double dayNumber = std::floor(localZone / 24.0 + jd + 0.5);
    wday = ToInt(std::fmod(dayNumber + 1, 7));

    double b = dayNumber + 1524;
    // Adds back the leap days that the Gregorian calendar omits, so that the steps below can count
    // as in the Julian one.
    if (dayNumber > LAST_JULIAN_CALENDAR_DAY) {
        const double centuries = std::floor((dayNumber - 1867216.25) / 36524.25);
        b += 1 + centuries - std::floor(centuries * 0.25);
    }
    // Years here begin in March, with months numbered from 4, so a leap day falls last. For 1
    // January 2000 dayNumber is 2451545, b is 2453082, years 6715, dayOfYear 429 and months 14,
    // which gives day 1, month 1 and year 2000.
    const double years = std::floor((b - 122.1) / 365.25);
    const double dayOfYear = b - std::floor(365.25 * years);
    const int months = ToInt(dayOfYear / 30.6001);
    day = ToInt(dayOfYear - std::floor(30.6001 * months));
    month = months < 14 ? months - 1 : months - 13;
    year = ToInt(years) - (month > 2 ? 4716 : 4715);

    // Rounding could otherwise give a hair below 0 or a full 24, and so an hour outside 0 to 23.
    const double hours = std::clamp((jd + 0.5 - dayNumber) * 24 + localZone, 0.0, std::nextafter(24.0, 0.0));
    hour = ToInt(hours);
    const double minutes = (hours - hour) * 60;
    minute = ToInt(minutes);
    seconds = (minutes - minute) * 60;
}

double AstroDate::ToJD() const {
    const int y = month < 3 ? year - 1 : year;
    const int m = month < 3 ? month + 12 : month;
    const bool gregorian = std::array{year, month, day} >= std::array{1582, 10, 15};
    // For 1582 the Gregorian terms give 3 - 15 = -12 against the Julian -2: the ten days dropped
    // that October. The skipped dates, 5 to 14 October, count as Julian.
    const int leapDays = gregorian ? y / 400 - y / 100 : -2;
    return std::floor(365.25 * y) + std::floor(30.6001 * (m + 1)) + leapDays + 1720996.5 + day + hour / 24.0 +
           minute / 1440.0 + seconds / 86400;
}

DateTime AstroDate::Fields() const {
    if (year < DateTime::Min().year)
        return DateTime::Min();
    if (year > DateTime::Max().year)
        return DateTime::Max();
    // Adding the seconds, rather than setting them, carries a leap second's 60 into the next
    // minute.
    return DateTime{year, month, day, hour, minute}.AddSeconds(std::trunc(seconds));
}

double AstroDate::UTCtoTAI(const DateTime& utc) {
    // The count changes only at midnight, so the one at the start of the day holds to its end.
    const double midnight = AstroDate(utc.year, utc.month, utc.day).ToJD();
    const double seconds = utc.hour * 3600 + utc.minute * 60 + utc.second + utc.millisecond / 1000.0;
    return midnight + secsToDays(seconds + LeapSecondsAt(midnight));
}

double AstroDate::JDtoTAI(double jd) {
    return jd + secsToDays(LeapSecondsAt(jd));
}

double AstroDate::TAItoTT(double tai) {
    return tai + secsToDays(TT_MINUS_TAI);
}

double AstroDate::TTtoTAI(double tt) {
    return tt - secsToDays(TT_MINUS_TAI);
}

double AstroDate::TDBcorrection(double t) {
    constexpr double amplitude = 0.001657;
    constexpr double earthEccentricity = 0.01671;
    // The rate is in radians per second, hence the conversion from days. The correction stays
    // within 1.657 milliseconds, so it hardly matters that TDBtoTT evaluates it at a TDB date.
    const double meanAnomaly = 6.239996 + 1.99096871e-7 * daysToSecs(t - AstroConstants::J2000);
    return amplitude * std::sin(meanAnomaly + earthEccentricity * std::sin(meanAnomaly));
}

AstroDate AstroDate::TAItoUTC(double tai) {
    for (size_t i = LEAP_SECONDS.size() - 1; i > 0; --i) {
        const auto [seconds, start] = LEAP_SECONDS[i];
        const int secondsBefore = LEAP_SECONDS[i - 1].seconds;
        // Testing with the earlier count lets the leap second itself match the new record. Half a
        // second into the one before 2454832.5, TAI is 33.5 seconds past that date: utc falls at
        // 23:59:59.5, and the added second makes it 60.5.
        if (tai - secsToDays(secondsBefore) < start)
            continue;
        const double utc = tai - secsToDays(seconds);
        AstroDate date(utc, 0);
        if (utc < start)
            date.seconds += seconds - secondsBefore;
        return date;
    }
    return {tai - secsToDays(LEAP_SECONDS.front().seconds), 0};
}

double AstroDate::JDShiftFromUTCToLocal() {
    const DateTime now = DateTime::UtcNow();
    // Both terms use one reading of the clock, so only the zone separates them; two hours ahead
    // gives 2/24 of a day.
    return UTCtoTDB(now.ToLocalTime()) - UTCtoTDB(now);
}

std::int64_t AstroDate::JD2Timestamp(double jd) {
    // The conversion to DateTime takes the fields as local time and moves them to UTC, so the
    // shift is added first to offset that.
    return DateTime(TDBtoUTC(jd + JDShiftFromUTCToLocal())).UnixSeconds();
}

} // namespace Orvane::Astronomy
