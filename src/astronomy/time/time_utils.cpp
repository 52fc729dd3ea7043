/*
 * Joins DateTime, whose calendar is Gregorian throughout, to AstroDate and Julian dates. The
 * present enters through GetNowJD; JDToUTC turns a date back into a reading, and LocalDate shifts
 * that by the zone offset that LocalZoneHour finds for the same moment. The _Old functions take
 * the TDB route through AstroDate instead. Nothing here keeps state between calls.
 */
#include "astronomy/time/time_utils.h"

#include "astronomy/time/astro_date.h"
#include "engine/base/log.h"
#include "mathlib/numeric/math_ex.h"

#include <cstdlib>
#include <filesystem>

namespace Orvane::TimeUtils {

using Astronomy::AstroDate;

double GetNowJD() {
    return UTCtoJD(DateTime::UtcNow());
}

double GetNowJD_Old() {
    return AstroDate::UTCtoTDB(DateTime::UtcNow());
}

double UTCtoJD(const DateTime& utc) {
    if (utc.year == 1582 && utc.month == 10 && utc.day >= 5 && utc.day <= 14) {
        Engine::Log::Error("The dates 5 through 14 October, 1582, do not exist in the Gregorian system!");
        return 0;
    }
    if (utc.year == 0) {
        Engine::Log::Error("There is no year 0 in the Julian system!");
        return 0;
    }
    const double seconds = (utc.hour * 60 + utc.minute) * 60 + utc.second + utc.millisecond / 1000.0;
    return AstroDate(utc.year, utc.month, utc.day).ToJD() + seconds / 86400;
}

DateTime JDToUTC(double jd) {
    constexpr double secondsPerDay = 86400;
    // Rounding comes first, so that the last moment of a day carries through the calendar in force. Halves go down.
    const double dayNumber = std::floor(jd + 0.5);
    // ceil(x - 0.5) sends 10.5 to 10 and 10.6 to 11. From 86399.6 it makes 86400, which the lines
    // below turn into midnight of the following day.
    const double seconds = std::ceil((jd + 0.5 - dayNumber) * secondsPerDay - 0.5);
    const AstroDate noon(seconds < secondsPerDay ? dayNumber : dayNumber + 1, 0);
    if (noon.year < 1)
        return UtcTime(jd);
    return AstroDate(noon.year, noon.month, noon.day, 0, 0, seconds < secondsPerDay ? seconds : 0).Fields();
}

DateTime UtcTime(double jd) {
    AstroDate date = AstroDate::TDBtoUTC(jd);
    if (date.year <= 0)
        date.year = date.year == 0 ? 4 : -date.year;
    return date.Fields();
}

float LocalZoneHour(double jd) {
    const int minutes = JDToUTC(jd).LocalOffsetSeconds() / 60;
    return float(minutes) / 60;
}

DateTime LocalDate(double jd) {
    // Rounding undoes the float's inexactness: 20 minutes are a third of an hour, which comes back
    // as a whole 1200 seconds.
    return JDToUTC(jd).AddSeconds(std::round(LocalZoneHour(jd) * 3600));
}

DateTime LocalDate_Old(double jd) {
    return UtcTime(jd).AddSeconds(std::round(LocalZoneHour(jd) * 3600));
}

double StartOfDay(double jd) {
    const DateTime local = LocalDate(jd);
    return jd - (local.hour / 24.0 + local.minute / 1440.0 + local.second / 86400.0);
}

double StartOfDay(double jd, double timeShift) {
    // With jd 2451545.0 and a shift of 0.25 the floor gives 2451545 and the result is 2451544.25:
    // 18:00 UTC, which is midnight six hours ahead.
    return std::floor(jd + 0.5 + timeShift) - 0.5 - timeShift;
}

double StartOfToday() {
    return StartOfDay(GetNowJD());
}

int GetNowHour() {
    return LocalDate(GetNowJD()).hour;
}

double AddRoundInterval(double jd, int years, int months) {
    AstroDate date(jd, 0);
    const int runningMonth = date.month + months;
    // November plus 3 runs to 14: the month becomes 2 and the year gains (14 - 2) / 12 = 1.
    date.month = MathLib::MathEx::Remainder(runningMonth - 1, 12) + 1;
    date.year += years + (runningMonth - date.month) / 12;
    return date.ToJD();
}

std::string CurrentTimeZoneName() {
    std::error_code error;
    const char* variable = std::getenv("TZ");
    // The overload with an error_code gives an empty path instead of throwing when the link cannot
    // be read.
    std::string name = variable ? variable : std::filesystem::read_symlink("/etc/localtime", error).string();
    constexpr std::string_view database = "zoneinfo/";
    if (const size_t at = name.rfind(database); at != std::string::npos)
        return name.substr(at + database.size());
    return name.starts_with(':') ? name.substr(1) : name;
}

} // namespace Orvane::TimeUtils
