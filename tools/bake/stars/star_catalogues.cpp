/*
 * Parses a binary star list and two comma-separated ones into the same star records, with
 * directions turned into one galactic frame. The text readers share a line loop that hands trimmed
 * fields to a callback and adds file and line to its complaints. The measured list must be read
 * before the named one, which looks its stars up there by designation. What a list lacks stays 0
 * or empty for the caller to fill in.
 */
#include "bake/stars/star_catalogues.h"

#include "bake/framework/big_endian_reader.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numbers>

namespace Bake {
namespace {

namespace Strings = Engine::Strings;
using Engine::Vector3;
using Fields = std::vector<std::string_view>;

constexpr double DEGREE = std::numbers::pi / 180;
/// Light-years at a parallax of one milliarcsecond.
constexpr double MILLIARCSECOND_DISTANCE = 3261.56;

/// The galactic axes in the equatorial frame of J2000 (The Hipparcos and Tycho Catalogues, ESA 1997, eq. 1.5.11).
constexpr Vector3 GALACTIC_CENTRE{-0.0548755604f, -0.8734370902f, -0.4838350155f};
constexpr Vector3 GALACTIC_LONGITUDE_90{0.4941094279f, -0.4448296300f, 0.7469822445f};
constexpr Vector3 GALACTIC_POLE{-0.8676661490f, -0.1980763734f, 0.4559837762f};

/// From radians.
Vector3 Direction(double rightAscension, double declination) {
    const Vector3 equatorial{float(std::cos(declination) * std::cos(rightAscension)),
                             float(std::cos(declination) * std::sin(rightAscension)), float(std::sin(declination))};
    // The products with the three perpendicular unit axes are the galactic coordinates. The minus
    // makes Y grow towards longitude 270, so a star at longitude 90 gets Y = -1.
    return {Vector3::Dot(equatorial, GALACTIC_CENTRE), -Vector3::Dot(equatorial, GALACTIC_LONGITUDE_90),
            Vector3::Dot(equatorial, GALACTIC_POLE)};
}

/// Calls `read` with the trimmed fields of every line but comments and blank ones, and adds the place to its faults.
void ForEachRecord(const Path& file, std::size_t fieldCount, const std::function<void(const Fields&)>& read) {
    // The fields are views into this string, so a callback must copy what it keeps.
    const std::string text = ReadText(file);
    std::size_t number = 0;
    for (const std::string_view line : Strings::Lines(text)) {
        // Counted before the skip, so that errors give the line's true place in the file.
        ++number;
        if (Strings::Trim(line).empty() || line.starts_with('#'))
            continue;
        Fields fields = Strings::Split(line, ',');
        // Callbacks index fields below the count without a check of their own. Extra fields pass,
        // which the optional distance of a named star relies on.
        if (fields.size() < fieldCount)
            throw SourceError(file, number, "a field is missing");
        std::ranges::transform(fields, fields.begin(), Strings::Trim);
        try {
            read(fields);
        } catch (const std::invalid_argument& error) {
            throw SourceError(file, number, error.what());
        }
    }
}

double Number(std::string_view field) {
    if (const auto number = Strings::Parse<double>(field))
        return *number;
    throw std::invalid_argument("\"" + std::string(field) + "\" is not a number");
}

double Sexagesimal(std::span<const std::string_view> fields) {
    const double magnitude = std::abs(Number(fields[0])) + Number(fields[1]) / 60 + Number(fields[2]) / 3600;
    // The sign is taken from the text because a parsed -0 compares equal to 0: "-00", "30", "00"
    // has magnitude 0.5 and must give -0.5.
    return fields[0].starts_with('-') ? -magnitude : magnitude;
}

float TemperatureOf(std::string_view spectralType) {
    constexpr std::string_view CLASSES = "OBAFGKM";
    // Where each class begins, and where the last one ends.
    constexpr std::array<float, 8> KELVIN{50000, 28000, 9700, 7200, 5800, 4900, 3700, 2700};
    const std::size_t index = spectralType.size() < 2 ? std::string_view::npos : CLASSES.find(spectralType[0]);
    if (index == std::string_view::npos)
        throw std::invalid_argument("\"" + std::string(spectralType) + "\" is not a spectral type");
    const auto tenths = float(Number(spectralType.substr(1, 1)));
    // Interpolates by ratio between the starts of two classes: G2V is 5800 * (4900 / 5800)^0.2,
    // about 5608 K. Characters after the digit are ignored. M, the last class, uses the eighth
    // entry as its end.
    return KELVIN[index] * std::pow(KELVIN[index + 1] / KELVIN[index], tenths / 10);
}

} // namespace

std::vector<Star> ReadBrightStars(const Path& file) {
    // The list's seven colours, from blue to deep red.
    constexpr std::array<float, 7> KELVIN{25000, 13000, 8500, 5400, 4300, 3600, 3000};
    BigEndianReader reader(file);
    reader.Expect(4, 0x73746172); // "star"
    reader.Expect(4, 4);
    std::vector<Star> stars;
    while (!reader.AtEnd()) {
        reader.ReadBits(4); // the catalogue number
        const double rightAscension = reader.ReadDouble();
        const double declination = reader.ReadDouble();
        const auto magnitude = float(reader.ReadDouble());
        // Colour numbers past the table's end take its last, coolest entry.
        const std::size_t color = std::min<std::size_t>(reader.ReadBits(4), KELVIN.size() - 1);
        stars.push_back(
            {.direction = Direction(rightAscension, declination), .magnitude = magnitude, .kelvin = KELVIN[color]});
    }
    return stars;
}

std::vector<Star> ReadMeasuredStars(const Path& file) {
    enum Field { Designation = 1, Equinox, RightAscension, Declination = 6, Parallax = 12, Magnitude, Count };
    // Below this many milliarcseconds a parallax is mostly error, or belongs to a galaxy.
    constexpr double LEAST_PARALLAX = 0.5;
    std::vector<Star> stars;
    ForEachRecord(file, Count, [&](const Fields& fields) {
        // The galactic axes are for J2000, so coordinates of 1950 would come out slightly turned.
        if (fields[Equinox] == "1950")
            return;
        // A star without a usable parallax still has its place and brightness; only its distance is unknown.
        const double parallax = Number(fields[Parallax]);
        // Right ascension is in hours of 15 degrees: 5h 55m 10s is 5.919 hours, or 88.79 degrees.
        // A parallax of 100 gives 32.6 light-years; zero and negative ones fall below the limit
        // and never reach the division.
        stars.push_back({.designation = std::string(fields[Designation]),
                         .direction = Direction(Sexagesimal(std::span(fields).subspan(RightAscension)) * 15 * DEGREE,
                                                Sexagesimal(std::span(fields).subspan(Declination)) * DEGREE),
                         .magnitude = float(Number(fields[Magnitude])),
                         .lightYears = parallax < LEAST_PARALLAX ? 0 : float(MILLIARCSECOND_DISTANCE / parallax)});
    });
    return stars;
}

std::vector<NamedStar> ReadNamedStars(const Path& file, std::span<const Star> measured) {
    enum Field { Name, Designation, Radius, SpectralType, Count, LightYears = Count };
    std::vector<NamedStar> stars;
    ForEachRecord(file, Count, [&](const Fields& fields) {
        const auto found = std::ranges::find(measured, fields[Designation], &Star::designation);
        // An exact 0 is the mark that ReadMeasuredStars leaves for an unusable parallax.
        if (found == measured.end() || found->lightYears == 0)
            throw std::invalid_argument("no measured star is called " + std::string(fields[Designation]));
        // The star is copied, so the changes below leave `measured` as it was. Its temperature is
        // still 0 there and has to come from the spectral type.
        stars.push_back({std::string(fields[Name]), *found, float(Number(fields[Radius]))});
        stars.back().star.kelvin = TemperatureOf(fields[SpectralType]);
        if (fields.size() > LightYears)
            stars.back().star.lightYears = float(Number(fields[LightYears]));
    });
    return stars;
}

} // namespace Bake
