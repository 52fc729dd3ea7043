/*
 * Converts by counting days in a year that begins in March, so that the leap day comes last. For a
 * round trip both directions need the same `gregorian` flag.
 */
#include "astronomy/time/date.h"

#include "engine/base/mathf.h"

namespace Orvane::Astronomy::Date {

int INT(double value) {
    return Engine::Mathf::ToInt(value >= 0 ? value : value - 1);
}

DateStruct JDToDate(double jd, bool gregorian) {
    const double dayNumber = std::floor(jd + 0.5);
    double b = dayNumber + 1524;
    if (gregorian) {
        // JD 2451545 gives 15 here, so b grows by 1 + 15 - 3 = 13, the days between the two
        // calendars on 1 January 2000.
        const double centuries = INT((dayNumber - 1867216.25) / 36524.25);
        b += 1 + centuries - std::floor(centuries * 0.25);
    }
    const double years = INT((b - 122.1) / 365.25);
    const double dayOfYear = b - INT(years * 365.25);
    const double months = INT(dayOfYear / 30.6001);

    DateStruct date;
    date.day = INT(dayOfYear - INT(months * 30.6001));
    date.month = INT(months < 14 ? months - 1 : months - 13);
    date.year = Engine::Mathf::ToInt(years - (date.month > 2 ? 4716 : 4715));
    const double dayFraction = jd + 0.5 - dayNumber;
    date.hour = INT(dayFraction * 24);
    const double minutes = (dayFraction * 24 - date.hour) * 60;
    date.minute = INT(minutes);
    date.second = (minutes - date.minute) * 60;
    return date;
}

double DateToJD(const DateStruct& date, bool gregorian) {
    const double day = date.day + date.hour / 24.0 + date.minute / 1440.0 + date.second / 86400;
    // January and February count as months 13 and 14 of the year before: January 2000 becomes y =
    // 1999, m = 13.
    const double y = date.month < 3 ? date.year - 1 : date.year;
    const int m = date.month < 3 ? date.month + 12 : date.month;
    const double centuries = std::floor(y / 100);
    const double leapDays = gregorian ? 2 - centuries + std::floor(centuries * 0.25) : 0;
    return day + INT(30.6001 * (m + 1)) + INT(365.25 * (y + 4716)) + leapDays - 1524.5;
}

} // namespace Orvane::Astronomy::Date
