/*
 * Computes the places of the planets about the Sun, and of the Sun about the barycentre, by
 * summing periodic terms. CreateVSOP87Orbit matches the name, gathers the body's terms from
 * built-in tables or from the Sun's file, moves them into an orbit and wraps that so that ellipses
 * take over outside the years of the series. Each computePosition then runs Evaluate, turns the
 * result to theory axes and scales astronomical units to kilometres. Both sources fill the same
 * layout, coordinate first and then power of t, on which Evaluate relies.
 */
#include "astronomy/theories/vsop87_orbits.h"

#include "astronomy/theories/data_file.h"
#include "astronomy/theories/mixed_orbit.h"
#include "astronomy/theories/theory_math.h"
#include "engine/base/strings.h"

#include <algorithm>

namespace Orvane::Astronomy::VSOP87Orbits {
namespace {

struct Planet {
    std::string_view name;
    double period;
    double boundingRadius;
};

constexpr Planet PLANETS[] = {
    {"mercury", 87.9522, 6e7},     {"venus", 224.7018, 1e8},        {"earth", 365.25, 1.6e8},
    {"mars", 686.998725, 2.4e8},   {"jupiter", 4331.865, 8e8},      {"saturn", 10759.424925, 1.5e9},
    {"uranus", 30686.076975, 3e9}, {"neptune", 60190.64325, 4.7e9},
};

constexpr double SUN_BOUNDING_RADIUS = 2e6;
/// How many of the Sun's leading terms are used, by coordinate and power.
constexpr size_t SUN_TERM_COUNTS[3][6] = {{73, 40, 27, 17, 9}, {73, 40, 25, 17, 9}, {18, 11, 7}};

VSOPSeries& SeriesAt(VSOPCoordinates& series, size_t coordinate, size_t power) {
    auto& powers = series.at(coordinate);
    // Grows and never shrinks, so powers may arrive in any order: if power 2 comes first, 0 and 1
    // exist as empty series and add nothing. Growing can move the series, so a reference returned
    // earlier for the same coordinate must not be kept.
    powers.resize(std::max(powers.size(), power + 1));
    return powers[power];
}

VSOPCoordinates PlanetSeries(std::string_view planet) {
    VSOPCoordinates series;
    for (const auto& table : SeriesTables::VSOP87B) {
        if (table.planet == planet) {
            // The order of the letters fixes the indices that VSOP87Orbit unpacks: longitude,
            // latitude, radius. Another letter would give npos, which at() in SeriesAt rejects by
            // throwing.
            const size_t coordinate = std::string_view("LBR").find(table.coordinate);
            SeriesAt(series, coordinate, table.power).assign(table.terms.begin(), table.terms.end());
        }
    }
    return series;
}

VSOPCoordinates ParseSunSeries(std::string_view text) {
    using DataFile::NumberAt;
    VSOPCoordinates series;
    for (const std::string_view line : Engine::Strings::Lines(text)) {
        if (line.empty() || line.starts_with(" VSOP87"))
            continue;
        // A digit of 0 wraps round to the largest size_t, so the single upper bound below catches
        // it too.
        const auto coordinate = size_t(NumberAt(line, 3, 1)) - 1;
        const auto power = size_t(NumberAt(line, 4, 1));
        if (coordinate >= series.size() || power >= std::size(SUN_TERM_COUNTS[0]))
            throw DataError("\"" + std::string(line) + "\" is not a term of VSOP87E");
        VSOPSeries& terms = SeriesAt(series, coordinate, power);
        // Keeps the first terms of each block in file order. Counts left out of the table are
        // zero, so the third coordinate drops its terms from power 3 up, leaving empty series.
        if (terms.size() < SUN_TERM_COUNTS[coordinate][power])
            terms.push_back({NumberAt(line, 79, 18), NumberAt(line, 97, 14), NumberAt(line, 111, 20)});
    }
    // An empty text, or one with headings alone, ends here.
    if (std::ranges::any_of(series, [](const auto& powers) { return powers.empty(); }))
        throw DataError("the Sun's series lacks a coordinate");
    return series;
}

std::array<double, 3> Evaluate(const VSOPCoordinates& series, double jd) {
    const double t = Centuries(jd) / 10;
    std::array<double, 3> values{};
    for (size_t coordinate = 0; coordinate < values.size(); ++coordinate) {
        double factor = 1;
        for (const VSOPSeries& terms : series[coordinate]) {
            values[coordinate] += factor * SumSeries(terms, t);
            // Must advance past an empty series too, since the position in the list is the power.
            // In 2050 t is 0.05, and the factors run 1, 0.05, 0.0025.
            factor *= t;
        }
    }
    return values;
}

std::unique_ptr<Orbit> ContinuedByEllipses(std::unique_ptr<Orbit> series, int lastYear) {
    return std::make_unique<MixedOrbit>(std::move(series), AstroConstants::YearToJD(-4000),
                                        AstroConstants::YearToJD(lastYear), AstroConstants::SOLAR_MASS);
}

} // namespace

double SumSeries(const VSOPSeries& series, double t) {
    double sum = 0;
    for (const auto& term : series)
        sum += term.amplitude * std::cos(term.phase + term.frequency * t);
    return sum;
}

Vector3D VSOP87Orbit::computePosition(double jd) const {
    const auto [longitude, latitude, radius] = Evaluate(_series, jd);
    return SphericalToTheoryAxes(longitude, latitude, radius * AstroConstants::KM_PER_AU);
}

Vector3D VSOP87OrbitRect::computePosition(double jd) const {
    const auto [x, y, z] = Evaluate(_series, jd);
    return ToTheoryAxes({x, y, z}) * AstroConstants::KM_PER_AU;
}

std::unique_ptr<Orbit> CreateVSOP87Orbit(std::string_view name, const std::filesystem::path& sunFile) {
    for (const auto& [planet, period, radius] : PLANETS) {
        if (name == "vsop87-" + std::string(planet))
            return ContinuedByEllipses(std::make_unique<VSOP87Orbit>(PlanetSeries(planet), period, radius), 4000);
    }
    if (name != "vsop87-sun" || !DataFile::IsPresent(sunFile))
        return nullptr;
    // The zero period makes isPeriodic() false. The Sun's series is used up to the year 6000, the
    // planets' up to 4000.
    return ContinuedByEllipses(
        std::make_unique<VSOP87OrbitRect>(ParseSunSeries(DataFile::Read(sunFile)), 0, SUN_BOUNDING_RADIUS), 6000);
}

} // namespace Orvane::Astronomy::VSOP87Orbits
