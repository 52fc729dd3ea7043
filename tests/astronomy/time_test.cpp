/*
 * Checks conversions between Julian dates and calendar dates, time scales and local time.
 * AstroDate accepts any year and switches from the Julian to the Gregorian calendar in 1582, Date
 * keeps to whichever calendar it is told, and TimeUtils works with DateTime, whose years are
 * limited. Many cases therefore sit where these ranges and calendars meet. Zone tests set the zone
 * through InZone, which has to be alive while local times are read.
 */
#include "astronomy/astro_constants.h"
#include "astronomy/time/astro_date.h"
#include "astronomy/time/date.h"
#include "astronomy/time/time_utils.h"
#include "support/basics/in_zone.h"
#include "support/basics/logged_errors.h"

#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace Orvane::Astronomy {
namespace {

using namespace TimeUtils;

constexpr double J2000 = AstroConstants::J2000;
constexpr double SECOND = 1.0 / 86400;

using Testing::InZone;

TEST(AstroDate, CrossesTheCalendarReformAndYearZero) {
    EXPECT_EQ(AstroDate(1582, 10, 4).ToJD(), 2299159.5);
    EXPECT_EQ(AstroDate(1582, 10, 15).ToJD(), 2299160.5);
    // The ten skipped days are still accepted and counted in the old calendar: 4 October plus 6
    // days. The result is also the date of 20 October, so such a day does not come back as it went
    // in.
    EXPECT_EQ(AstroDate(1582, 10, 10).ToJD(), 2299165.5);
    EXPECT_EQ(AstroConstants::YearToJD(0), 1721057.5);
    EXPECT_EQ(AstroConstants::YearToJD(-4000), 260057.5);
    for (double jd = -1e5; jd < 6e6; jd += 1234.567)
        ASSERT_NEAR(AstroDate(jd, 0).ToJD(), jd, 1e-8);

    // The second argument is the zone in hours: noon plus 13 is 1 o'clock on the next day, a
    // Sunday, which counts as weekday 0.
    const AstroDate date(J2000, 13);
    EXPECT_EQ(date.Fields(), (DateTime{2000, 1, 2, 1}));
    EXPECT_EQ(date.wday, 0);
}

TEST(AstroDate, CountsLeapSeconds) {
    EXPECT_NEAR(AstroDate::JDtoTAI(2400000) - 2400000, 10 * SECOND, 1e-9);
    EXPECT_NEAR(AstroDate::JDtoTAI(2460000) - 2460000, 34 * SECOND, 1e-9);
    // Just before 2009 the difference was 33 seconds, so 33.5 seconds after midnight TAI falls
    // half a second into the inserted second, 23:59:60 on 31 December 2008.
    const AstroDate inserted = AstroDate::TAItoUTC(2454832.5 + 33.5 * SECOND);
    EXPECT_EQ(inserted.day, 31);
    EXPECT_NEAR(inserted.seconds, 60.5, 1e-3);
    const DateTime time{1995, 6, 7, 8, 9, 10, 500};
    EXPECT_NEAR(AstroDate::TDBtoUTC(AstroDate::UTCtoTDB(time)).seconds, 10.5, 1e-3);
}

TEST(Date, KeepsToTheChosenCalendar) {
    EXPECT_EQ(Date::DateToJD({2000, 1, 1, 12}, true), J2000);
    // Without the Gregorian flag the same day is read in the Julian calendar, which by 2000 runs
    // 13 days late.
    EXPECT_EQ(Date::DateToJD({2000, 1, 1, 12}, false), J2000 + 13);
    for (const bool gregorian : {false, true}) {
        for (double jd = 1000; jd < 4e6; jd += 1234.567)
            ASSERT_NEAR(Date::DateToJD(Date::JDToDate(jd, gregorian), gregorian), jd, 1e-8);
    }
}

TEST(TimeUtils, ReadsEveryJulianDateAsAValidTime) {
    // Times go to the nearest second, which may carry into the next day or over the reform. 29
    // February 1500 exists only in the Julian calendar and becomes 1 March, and dates past the
    // last year stop at the maximum.
    const std::pair<double, DateTime> cases[] = {
        {J2000 + 0.4 * SECOND, {2000, 1, 1, 12}},
        {J2000 + 0.6 * SECOND, {2000, 1, 1, 12, 0, 1}},
        {2299160.75, {1582, 10, 15, 6}},
        {2299160.5 - 0.2 * SECOND, {1582, 10, 15}},
        {AstroDate(1500, 2, 29).ToJD(), {1500, 3, 1}},
        {AstroDate(10000, 6, 1).ToJD(), DateTime::Max()},
        {1e300, DateTime::Max()},
    };
    for (const auto& [jd, expected] : cases)
        EXPECT_EQ(JDToUTC(jd), expected) << jd;
    // DateTime has no years below 1, so -100 is given as 100 and year 0 as 4.
    EXPECT_EQ(JDToUTC(AstroDate(-100, 6, 1).ToJD()).year, 100);
    EXPECT_EQ(JDToUTC(AstroDate(0, 6, 1).ToJD()).year, 4);
    EXPECT_GE(LocalDate(NAN).year, 1);
}

TEST(TimeUtils, RefusesDaysThatNeverWere) {
    EXPECT_EQ(UTCtoJD({2000, 1, 1, 12}), J2000);
    // The expected message is announced before the call that logs it. A refused day returns 0,
    // though AstroDate above accepts both of these.
    Testing::ExpectError("5 through 14 October");
    EXPECT_EQ(UTCtoJD({1582, 10, 10}), 0);
    Testing::ExpectError("no year 0");
    EXPECT_EQ(UTCtoJD({0, 1, 1}), 0);
}

TEST(TimeUtils, FollowsTheDeviceZone) {
    {
        const InZone zone("Asia/Kathmandu");
        EXPECT_EQ(CurrentTimeZoneName(), "Asia/Kathmandu");
        EXPECT_EQ(LocalZoneHour(J2000), 5.75f);
        EXPECT_EQ(LocalDate(J2000), (DateTime{2000, 1, 1, 17, 45}));
        // Local time is 17:45 at this moment, so local midnight was 17.75 hours earlier.
        EXPECT_NEAR(StartOfDay(J2000), J2000 - 17.75 / 24, 1e-8);
        EXPECT_NEAR(double(AstroDate::JD2Timestamp(AstroDate::JDtoTBD(J2000))), 946728000, 1);
    }
    const InZone zone("America/New_York");
    // Summer time must still be found in 2100, beyond the reach of 32-bit timestamps.
    EXPECT_EQ(LocalZoneHour(AstroDate(2100, 7, 1).ToJD()), -4);
    EXPECT_EQ(LocalZoneHour(AstroDate(2100, 1, 1).ToJD()), -5);
}

TEST(TimeUtils, AShiftedDayHoldsTheMomentAskedAbout) {
    for (double jd = J2000; jd < J2000 + 1; jd += 0.07) {
        for (const double shift : {-0.4, 0.0, 0.3}) {
            EXPECT_GE(jd, StartOfDay(jd, shift));
            EXPECT_LT(jd, StartOfDay(jd, shift) + 1);
        }
    }
}

TEST(TimeUtils, AddsMonthsAcrossYears) {
    EXPECT_EQ(JDToUTC(AddRoundInterval(J2000, 0, -1)), (DateTime{1999, 12, 1, 12}));
    EXPECT_EQ(JDToUTC(AddRoundInterval(J2000, 1, 14)), (DateTime{2002, 3, 1, 12}));
    // 31 January plus a month would be 31 February. With 29 days in that month, the 2 left over
    // lead to 2 March.
    EXPECT_EQ(JDToUTC(AddRoundInterval(J2000 + 30, 0, 1)), (DateTime{2000, 3, 2, 12}));
}

} // namespace
} // namespace Orvane::Astronomy
