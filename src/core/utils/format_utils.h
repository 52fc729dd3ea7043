/// Astronomical quantities as text, with a decimal point and with unit names from the main string table.
#pragma once

#include <string>

namespace Orvane::FormatUtils {

/// Light-years in a parsec.
inline constexpr double PC2LY = 3.26163344;

/// 5.125 is "5h 07m 30s".
std::string HourToString(double hours);
/// -12.5 is `-12° 30' 0.00"`.
std::string DegreeToString(double degrees, bool withPlus = false);
/// Brought into -180..180. `fields` is 1 for degrees, 2 for degrees and minutes, anything else for seconds too.
std::string FormatLonLat(double degrees, std::string_view positive, std::string_view negative, int fields = 3);

/// Up to that many decimals, without trailing zeros.
std::string FormatValue(double value, int maxDecimals = 2);
std::string FormatDistancePC(double parsecs);
std::string FormatDistanceLY(double lightYears);
std::string FormatDistanceAU(double astronomicalUnits);
std::string FormatKM(double kilometres);
std::string FormatSpeed(double kilometresPerSecond);
std::string FormatYears(double years);
/// In minutes up to an hour, in hours up to 365 days, then in Julian years.
std::string FormatPeriod(double days);

/// The date that many days after 1 January of this year: "5 March".
std::string FormatDay(double day);
/// Local, "14:05"; "-" for the date 0.
std::string FormatTime(double jd);
/// Local, "2024-Jun-21 02:05:00 PM"; "errorJD" outside the years 1 to 9999.
std::string FormatDateAndTime(double jd);

} // namespace Orvane::FormatUtils
