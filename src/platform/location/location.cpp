/*
 * Measures flat distances and converts between decimal degrees and degrees, minutes and seconds.
 * The texts are built from DecToDeg, whose sign index picks the letter, so the numbers themselves
 * carry no minus.
 */
#include "platform/location/location.h"

#include "core/localization/localization.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Orvane::LocationService {

namespace {

constexpr double DEGREES_TO_RADIANS = 0.01745329238474369;
/// Keeps 10.5 from being read as 10° 29' 59.99…''.
constexpr double ROUNDING = 1e-10;

std::string Text(double value, bool isLong, std::string_view positive, std::string_view negative) {
    int deg = 0, min = 0, sec = 0, sign = 0;
    Location::DecToDeg(value, deg, min, sec, sign);
    const std::string letter = Localization::Localize(sign == 1 ? negative : positive);
    if (isLong)
        return fmt::format("{}\u00b0 {:02}' {:02}''{}", deg, min, sec, letter);
    return fmt::format("{}\u00b0 {:02}'{}", deg, min, letter);
}

} // namespace

double Location::Distance(const Location& loc1, const Location& loc2) {
    // The remainder lies within 360 either way, so one turn is enough to get the shorter way
    // round: from 179 to -179 the difference is -358, which becomes 2.
    double dLon = std::fmod(loc2.Longitude - loc1.Longitude, 360.0);
    if (dLon > 180)
        dLon -= 360;
    else if (dLon < -180)
        dLon += 360;
    const double lat1 = std::clamp(loc1.Latitude, -90.0, 90.0);
    const double lat2 = std::clamp(loc2.Latitude, -90.0, 90.0);
    // The latitude farther from the equator sets the length of a degree of longitude, so swapping
    // the two places gives the same distance.
    const double k = std::cos((std::abs(lat1) > std::abs(lat2) ? lat1 : lat2) * DEGREES_TO_RADIANS);
    const double north = (lat2 - lat1) * METERS_PER_MERIDIAN_DEGREE;
    const double east = dLon * k * METERS_PER_EQUATOR_DEGREE;
    return std::sqrt(north * north + east * east);
}

// The sign comes from `deg` alone, and minutes and seconds add to the magnitude: -10, 30, 0 gives
// -10.5, not -9.5.
double Location::DegToDec(int deg, int min, int sec) {
    return (deg < 0 ? -1 : 1) * (std::abs(deg) + min / 60.0 + sec / 3600.0);
}

void Location::DecToDeg(double dec, int& deg, int& min, int& sec, int& signIndex) {
    double a = std::abs(dec);
    // Must be worked out before `a` is folded: 190 sets the index to 1 and then becomes 170, which
    // reads as 170° west.
    signIndex = a > 180 || dec < 0 ? 1 : 0;
    if (a > 180)
        a = 360 - a;
    deg = int(std::floor(a + ROUNDING));
    const double minutes = (a - deg) * 60;
    min = int(std::floor(minutes + ROUNDING));
    sec = int(std::floor((minutes - min) * 60 + ROUNDING));
}

std::string Location::ToStringLatitude(bool isLong) const {
    return Text(Latitude, isLong, "NORTH_LETTER", "SOUTH_LETTER");
}

std::string Location::ToStringLongitude(bool isLong) const {
    return Text(Longitude, isLong, "EAST_LETTER", "WEST_LETTER");
}

std::string Location::ToString(bool isLong) const {
    return ToStringLatitude(isLong) + " " + ToStringLongitude(isLong);
}

} // namespace Orvane::LocationService
