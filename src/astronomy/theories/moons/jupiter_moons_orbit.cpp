#include "astronomy/theories/moons/jupiter_moons_orbit.h"

#include "astronomy/theories/formula_orbit.h"
#include "astronomy/theories/series_tables.h"
#include "astronomy/theories/theory_math.h"

#include <algorithm>
#include <numeric>

namespace Orvane::Astronomy::JupiterMoonsOrbit {
namespace {

using SeriesTables::GALILEAN_ARGUMENTS;
using Terms = std::span<const SeriesTables::GalileanTerm>;
using Angles = std::array<double, GALILEAN_ARGUMENTS.size()>;

/// Radians.
constexpr double JUP_ASCENDING_NODE = 0.387515453820301;
/// The longitude of Jupiter's perihelion.
constexpr double LPEJ = 0.23509484;
constexpr double JUPITER_RADIUS = 71398;
/// 10 August 1976.
constexpr double EPOCH = 2443000.5;
constexpr double B1950 = 2433282.423;
/// The series count longitudes from the equinox of B1950, and Jupiter's equator frame is fixed at J2000: the
/// precession in longitude between the two (Meeus's 1.3966626 T + 0.0003088 T^2 degrees), in radians.
constexpr double PRECESSION_TO_J2000 = [] {
    constexpr double t = (AstroConstants::J2000 - B1950) / AstroConstants::DAYS_PER_CENTURY;
    return (1.3966626 * t + 0.0003088 * t * t) * DEG_TO_RAD;
}();

/// Radians and radians per day, in the order of GALILEAN_ARGUMENTS.
constexpr double LINEAR_ANGLES[][2] = {
    // Mean longitudes.
    {1.8513962, 3.551552269981},
    {3.0670952, 1.769322724929},
    {2.1041485, 0.87820795239},
    {1.473836, 0.37648621522},
    // Perijoves.
    {1.69451, 0.0028167146},
    {2.702927, 0.0008248962},
    {3.28443, 0.000124396},
    {5.851859, 0.0000321},
    // Nodes.
    {5.451267, -0.0023176901},
    {1.753028, -0.0005695121},
    {2.080331, -0.000125263},
    {5.630757, -0.0000307063},
    // The node of Jupiter's equator, the mean anomalies of Jupiter and Saturn, the libration, the perihelion.
    {5.524285, -0.0000000363},
    {0.527745, 0.00145023893},
    {0.5581306, 0.000583982523},
    {3.485014, 0.003033241},
    {LPEJ, 0},
};

consteval size_t IndexOf(std::string_view argument) {
    return std::ranges::find(GALILEAN_ARGUMENTS, argument) - GALILEAN_ARGUMENTS.begin();
}

/// `t` is in days from EPOCH. The moon's own L and Sigma are left at 0.
Angles ComputeGalileanElements(double t) {
    Angles angles{};
    std::ranges::transform(LINEAR_ANGLES, angles.begin(), [t](const auto& angle) { return Polynomial(t, angle); });
    const double greatInequality =
        0.0057653 * std::sin(2.85674 + 0.000018347 * t) + 0.0006002 * std::sin(0.60189 - 0.000282274 * t);
    angles[IndexOf("G")] += greatInequality;
    return angles;
}

double SumOfSines(Terms terms, const Angles& angles, double shift = 0) {
    double sum = 0;
    for (const auto& term : terms) {
        const double argument = std::inner_product(angles.begin(), angles.end(), term.multipliers.begin(), term.phase);
        sum += term.amplitude * std::sin(argument + shift);
    }
    return sum;
}

Terms FindTerms(std::string_view moon, std::string_view series) {
    const auto matches = [&](const auto& table) { return table.moon == moon && table.series == series; };
    return std::ranges::find_if(SeriesTables::GALILEAN_E5, matches)->terms;
}

/// `meanDistance` is in Jupiter's radii.
std::unique_ptr<Orbit> MakeOrbit(std::string_view moon, size_t meanLongitudeIndex, double meanDistance, double period,
                                 double boundingRadius) {
    const Terms longitudeTerms = FindTerms(moon, "longitude");
    const Terms latitudeTerms = FindTerms(moon, "latitude");
    const Terms radiusTerms = FindTerms(moon, "radius");
    const auto position = [=](double jd) {
        Angles angles = ComputeGalileanElements(jd - EPOCH);
        const double sigma = SumOfSines(longitudeTerms, angles) * DEG_TO_RAD;
        const double longitude = angles[meanLongitudeIndex] + sigma;
        angles[IndexOf("Sigma")] = sigma;
        angles[IndexOf("L")] = longitude;
        const double latitude = std::atan(SumOfSines(latitudeTerms, angles));
        const double radius = meanDistance * JUPITER_RADIUS * (1 + SumOfSines(radiusTerms, angles, PI / 2));
        return SphericalToTheoryAxes(longitude + PRECESSION_TO_J2000 + JUP_ASCENDING_NODE, latitude, radius);
    };
    return std::make_unique<FormulaOrbit>(position, period, boundingRadius);
}

} // namespace

std::unique_ptr<Orbit> IoOrbit() {
    return MakeOrbit("Io", IndexOf("l1"), 5.90569, 1.769138, 507994.8);
}

std::unique_ptr<Orbit> EuropaOrbit() {
    return MakeOrbit("Europa", IndexOf("l2"), 9.39657, 3.5511810791, 813600);
}

std::unique_ptr<Orbit> GanymedeOrbit() {
    return MakeOrbit("Ganymede", IndexOf("l3"), 14.98832, 7.154553, 1284000);
}

std::unique_ptr<Orbit> CallistoOrbit() {
    return MakeOrbit("Callisto", IndexOf("l4"), 26.36273, 16.689018, 2268000);
}

} // namespace Orvane::Astronomy::JupiterMoonsOrbit
