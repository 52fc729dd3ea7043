/*
 * Reads element sets as text, advances each orbit to a given day and writes the results as JSON.
 * Each pair of lines becomes two ElementLine objects, which check themselves when built; MoveTo
 * then edits their fixed-width fields in place, and their text goes into the rows. The first
 * malformed set throws, so no partial document is answered. The job fixes its day when it is
 * added, not when it runs.
 */
#include "bake/satellites/element_sets.h"

#include "bake/framework/job.h"
#include "engine/base/strings.h"

#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <numbers>

namespace Bake {
namespace {

namespace chrono = std::chrono;
namespace Strings = Engine::Strings;

constexpr double PI = std::numbers::pi;
/// WGS 72, which element sets are fitted with.
constexpr double EARTH_GM = 398600.8;
constexpr double EARTH_RADIUS = 6378.135;
constexpr double EARTH_J2 = 0.001082616;

constexpr std::size_t CHECKSUM_COLUMN = 68;

// Digits count their value, a minus sign counts 1 and the rest nothing, modulo 10: "-11" gives 3.
// The old checksum in the last column is left out of the sum.
char Checksum(std::string_view line) {
    int sum = 0;
    for (const char character : line.substr(0, CHECKSUM_COLUMN))
        sum += character >= '0' && character <= '9' ? character - '0' : int(character == '-');
    return char('0' + sum % 10);
}

/// One line of a set. Columns count from 0.
class ElementLine {
public:
    ElementLine(Path file, std::size_t number, std::string_view text, char kind)
        : _file(std::move(file)), _number(number), _text(text) {
        // The length is tested first, so front() is not reached on an empty line.
        if (text.size() != CHECKSUM_COLUMN + 1 || text.front() != kind)
            throw SourceError(_file, _number, fmt::format("expected line {} of an element set", kind));
        if (text.back() != Checksum(text))
            throw SourceError(_file, _number, "the checksum is wrong");
    }

    double Number(std::size_t column, std::size_t width) const {
        if (const auto number = Strings::Parse<double>(std::string_view(_text).substr(column, width)))
            return *number;
        throw SourceError(_file, _number, fmt::format("no number in column {}", column + 1));
    }

    // The field must have its column's full width, since it overwrites just as many characters as
    // it has. The checksum is renewed here, so the text stays valid after each edit.
    void Replace(std::size_t column, std::string_view field) {
        _text.replace(column, field.size(), field);
        _text.back() = Checksum(_text);
    }

    void Turn(std::size_t column, double degrees) {
        const double angle = Number(column, 8) + degrees;
        // Wraps into one turn in either direction: 370 becomes 10 and -30 becomes 330.
        Replace(column, fmt::format("{:8.4f}", angle - 360 * std::floor(angle / 360)));
    }

    const std::string& Text() const { return _text; }

private:
    Path _file;
    std::size_t _number;
    std::string _text;
};

void MoveTo(chrono::sys_days date, ElementLine& first, ElementLine& second) {
    enum Column {
        Year = 18,
        Day = 20,
        Drag = 33,
        Tilt = 8,
        Node = 17,
        Shape = 26,
        Perigee = 34,
        Anomaly = 43,
        Motion = 52
    };

    const chrono::year epochYear{2000 + int(first.Number(Year, 2))};
    // Days from the old epoch to `date`, negative if `date` is earlier. Days of the year count
    // from 1, hence the + 1: from day 32.5 of 2024 to 11 February it is 41 + 1 - 32.5 = 9.5. This
    // must be read before the epoch is overwritten below.
    const double days = double((date - chrono::sys_days(epochYear / 1 / 1)).count()) + 1 - first.Number(Day, 12);
    const chrono::year year = chrono::year_month_day(date).year();
    const auto dayOfYear = (date - chrono::sys_days(year / 1 / 1)).count() + 1;
    first.Replace(Year, fmt::format("{:02}{:03}.00000000", int(year) % 100, dayOfYear));
    // Covers columns 33 to 60: both derivatives of the mean motion and the drag term.
    first.Replace(Drag, " .00000000  00000-0  00000-0");

    // The first-order secular rates (Vallado, Fundamentals of Astrodynamics and Applications, section 9.6).
    const double orbitsPerDay = second.Number(Motion, 11);
    // Kepler's third law, with the motion in radians per second: 15.5 orbits a day give about 6795
    // km.
    const double semiMajorAxis = std::cbrt(EARTH_GM / std::pow(orbitsPerDay * 2 * PI / 86400, 2));
    // The field holds only the digits after the decimal point, hence the 1e-7.
    const double semiLatusRectum = semiMajorAxis * (1 - std::pow(second.Number(Shape, 7) * 1e-7, 2));
    const double cosTilt = std::cos(second.Number(Tilt, 8) * PI / 180);
    const double travelled = 360 * orbitsPerDay * days;
    // The factor that node and perigee share, in degrees. The node stands still at a tilt of 90
    // degrees, the perigee near 63.4, where 5 cos² is 1.
    const double drift = 0.75 * EARTH_J2 * std::pow(EARTH_RADIUS / semiLatusRectum, 2) * travelled;
    second.Turn(Node, -2 * cosTilt * drift);
    second.Turn(Perigee, (5 * cosTilt * cosTilt - 1) * drift);
    // Whole orbits drop out in Turn: 15.5 orbits a day over 9.5 days are 147.25 orbits, which adds
    // 90 degrees.
    second.Turn(Anomaly, travelled);
}

/// Today, or the date that a reproducible build asks for.
chrono::sys_days BuildDate() {
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    // getenv answers null for an unset variable, which must not be read as a string. A value that
    // does not parse falls through to the clock.
    if (const auto seconds = Strings::Parse<std::int64_t>(fixed ? fixed : ""))
        return chrono::floor<chrono::days>(chrono::sys_seconds(chrono::seconds(*seconds)));
    return chrono::floor<chrono::days>(chrono::system_clock::now());
}

} // namespace

std::string MoveElementSets(const Path& file, chrono::sys_days date) {
    const std::string text = ReadText(file);
    const std::vector<std::string_view> lines = Strings::Lines(text);
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        if (!lines[i].starts_with("0 ") || i + 2 >= lines.size())
            throw SourceError(file, i + 1, "expected a name and the two lines of an element set");
        // Errors count lines from 1, so lines[i + 1] is reported as i + 2.
        ElementLine first(file, i + 2, lines[i + 1], '1');
        ElementLine second(file, i + 3, lines[i + 2], '2');
        MoveTo(date, first, second);
        rows.push_back({{"doc", {{"name", lines[i].substr(2)}, {"tle1", first.Text()}, {"tle2", second.Text()}}}});
    }
    return nlohmann::json{{"rows", rows}}.dump(1);
}

void AddElementSetJobs(JobList& jobs) {
    const Path source = jobs.Source("satellites/satellites.tle");
    // Read once and copied into `run`, so that the variant and the written epochs agree even if
    // the build passes midnight.
    const chrono::sys_days date = BuildDate();
    jobs.Add({.name = "satellites/element-sets",
              .inputs = {source},
              .variant = std::to_string(date.time_since_epoch().count()),
              .run = [=](const Output& output) {
                  output.Write("resources/SatellitesCouch.json", MoveElementSets(source, date));
              }});
}

} // namespace Bake
