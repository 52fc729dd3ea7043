/// Between the system clock, calendar readings and UTC Julian dates. Readings before 15 October 1582 are in the Julian
/// calendar. Any thread.
#pragma once

#include "astronomy/time/date_time.h"

#include <string>

namespace Orvane::TimeUtils {

/// The present, as the whole app sees it: no leap-second or TT correction.
double GetNowJD();
/// The present in TDB.
double GetNowJD_Old();
/// Logs an error and answers 0 for year 0 and for the ten days missing from October 1582.
double UTCtoJD(const DateTime& utc);
/// To the nearest second. Years before 1 come out as UtcTime gives them; years past 9999 as DateTime::Max().
DateTime JDToUTC(double jd);
/// Reads `jd` as TDB. A year before 1 is mirrored (-100 gives 100), and year 0 gives 4.
DateTime UtcTime(double jd);

/// Hours by which the device's zone is ahead of UTC at that moment.
float LocalZoneHour(double jd);
DateTime LocalDate(double jd);
DateTime LocalDate_Old(double jd);
/// The local midnight that begins the day.
double StartOfDay(double jd);
/// The start of the day in a zone `timeShift` days ahead of UTC.
double StartOfDay(double jd, double timeShift);
double StartOfToday();
/// Local, 0..23.
int GetNowHour();
/// Keeps the day and the time; a day that the new month lacks carries into the next.
double AddRoundInterval(double jd, int years, int months);
/// Such as "Europe/Paris"; empty when the system does not say.
std::string CurrentTimeZoneName();

} // namespace Orvane::TimeUtils
