/// A calendar date of any year, Julian up to 4 October 1582 and Gregorian from the 15th, and the time scales UTC, TAI,
/// TT and TDB. The app's clock and the theories both run on UTC Julian dates; the scene applies none of the scales.
#pragma once

#include "astronomy/time/date_time.h"

#include <string_view>

namespace Orvane::Astronomy {

struct AstroDate {
    /// Astronomical: year 0 is 1 BC.
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    /// 60 and above inside a leap second.
    double seconds = 0;
    /// 0 is Sunday. Set only when made from a Julian date.
    int wday = 0;
    // Lower case, as the other fields of a date.
    static constexpr int utc_offset = 0;              // NOLINT(readability-identifier-naming)
    static constexpr std::string_view tzname = "UTC"; // NOLINT(readability-identifier-naming)

    AstroDate() = default;
    AstroDate(int year, int month, int day, int hour = 0, int minute = 0, double seconds = 0)
        : year(year), month(month), day(day), hour(hour), minute(minute), seconds(seconds) {}
    explicit AstroDate(const DateTime& time);
    /// The date and time at `jd` in a zone that is `localZone` hours ahead of UTC.
    AstroDate(double jd, float localZone);

    /// A day past the end of its month carries into the next.
    double ToJD() const;
    explicit operator double() const { return ToJD(); }
    /// The same fields, to the whole second. A 29 February that only the Julian calendar has becomes 1 March.
    DateTime Fields() const;
    /// Reads the fields as the device's local time and answers in UTC.
    explicit operator DateTime() const { return Fields().ToUniversalTime(); }

    static constexpr double secsToDays(double s) { return s * (1.0 / 86400); }
    static constexpr double daysToSecs(double d) { return d * 86400; }

    static double UTCtoTAI(const DateTime& utc);
    static double UTCtoTDB(const DateTime& utc) { return TTtoTDB(TAItoTT(UTCtoTAI(utc))); }
    static double JDtoTAI(double jd);
    static double JDtoTBD(double jd) { return TTtoTDB(TAItoTT(JDtoTAI(jd))); }
    static double TAItoTT(double tai);
    static double TTtoTAI(double tt);
    /// TDB - TT, in seconds.
    static double TDBcorrection(double t);
    static double TTtoTDB(double tt) { return tt + secsToDays(TDBcorrection(tt)); }
    static double TDBtoTT(double tdb) { return tdb - secsToDays(TDBcorrection(tdb)); }
    static AstroDate TAItoUTC(double tai);
    static AstroDate TDBtoUTC(double tdb) { return TAItoUTC(TTtoTAI(TDBtoTT(tdb))); }

    /// Days by which the device's zone is ahead of UTC now.
    static double JDShiftFromUTCToLocal();
    /// Unix time of a TDB Julian date.
    static std::int64_t JD2Timestamp(double jd);
};

} // namespace Orvane::Astronomy
