/// A place on Earth, the flat distance between two places, and degree-minute-second texts.
#pragma once

#include <string>

namespace Orvane::LocationService {

class Location {
public:
    enum class Type { Default = 0, User = 1, GPS = 2 };

    static constexpr double EQUATOR_RADIUS = 6378137.0;
    static constexpr double POLAR_RADIUS = 6356752.3141;
    /// Metres per degree along the equator and along a meridian.
    static constexpr double METERS_PER_EQUATOR_DEGREE = 111319.49079327358;
    static constexpr double METERS_PER_MERIDIAN_DEGREE = 110946.25761481376;

    /// Latitude 55, longitude 83, altitude 150.
    Location() = default;
    Location(double latitude, double longitude, double altitude, Type type = Type::User)
        : Latitude(latitude), Longitude(longitude), Altitude(altitude), type(type) {}

    /// Metres, on a plane through the two places: good for places near each other.
    double Distance(const Location& that) const { return Distance(*this, that); }
    static double Distance(const Location& loc1, const Location& loc2);

    static double DegToDec(int deg, int min, int sec);
    /// `signIndex` is 1 for a value below 0 or above 180 in magnitude, whose text takes the south or west letter.
    static void DecToDeg(double dec, int& deg, int& min, int& sec, int& signIndex);

    /// Short: 55° 30'N. Long: 55° 30' 00''N. The letters are the localized "NORTH_LETTER" and its kin.
    std::string ToStringLatitude(bool isLong) const;
    std::string ToStringLongitude(bool isLong) const;
    std::string ToString(bool isLong = false) const;

    bool operator==(const Location&) const = default;

    int id = -1;
    std::string Name, Search, TimeZone, Country;
    int Population = 0;
    int AirportType = 0;
    /// Degrees, north and east positive.
    double Latitude = 55;
    double Longitude = 83;
    /// Metres.
    double Altitude = 150;
    Type type = Type::Default;
};

} // namespace Orvane::LocationService
