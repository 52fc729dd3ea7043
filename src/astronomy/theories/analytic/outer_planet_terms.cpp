/*
 * Turns a table of perturbation terms into corrections for one outer planet. The constructor
 * checks the rows and keeps those of the named planet, with the quantity stored as an index and
 * two trigonometric factors parsed by ParseFactor. At evaluates the shared arguments for a time,
 * sums the terms by quantity, and rescales the sums to the units of Perturbations.
 */
#include "astronomy/theories/analytic/outer_planet_terms.h"

#include "astronomy/theories/analytic/analytic_routines.h"
#include "astronomy/theories/data_file.h"

#include <algorithm>
#include <numeric>

namespace Orvane::Astronomy::Analytic {
namespace {

using DataFile::Number;

// A term stores its index in this array, and At unpacks the sums in the same order. Reordering or
// extending the names requires the same change in that unpacking.
constexpr std::array<std::string_view, 7> QUANTITIES{"mean_longitude_deg",    "perihelion_deg", "eccentricity_1e-7",
                                                     "semimajor_axis_1e-6au", "longitude_deg",  "latitude_deg",
                                                     "radius_1e-6au"};

// A term is (c0 + c1 * nu + c2 * nu^2) times two factors. The first row has the angle 5Q - 2P, and
// at nu = 0.1 its amplitude is 0.331364 - 0.0010281 - 0.00004692 = 0.330289. A cosine with zero
// multipliers equals 1, which leaves a term with a single factor.
constexpr std::string_view SHIPPED_TERMS = R"(planet,quantity,c0,c1,c2,f,P,Q,S,G,f,P,Q,S,G
Jupiter,mean_longitude_deg,0.331364,-0.010281,-0.004692,sin,-2,5,0,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,0.003228,-0.064436,0.002075,cos,-2,5,0,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,-0.003083,-0.000275,0.000489,sin,-4,10,0,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,0.002472,0,0,sin,2,-6,3,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,0.013619,0,0,sin,-1,1,0,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,0.018472,0,0,sin,-2,2,0,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,0.006717,0,0,sin,-3,3,0,0,cos,0,0,0,0
Jupiter,mean_longitude_deg,0.007275,-0.001253,0,sin,-1,1,0,0,sin,0,1,0,0
Jupiter,mean_longitude_deg,-0.035681,-0.001208,0,sin,-1,1,0,0,cos,0,1,0,0
)";

} // namespace

OuterPlanetTerms::OuterPlanetTerms(std::string_view planet, const std::filesystem::path& file) {
    const std::string text = DataFile::IsPresent(file) ? DataFile::Read(file) : std::string(SHIPPED_TERMS);
    for (const auto& row : DataFile::CsvRows(text, 15)) {
        const size_t quantity = std::ranges::find(QUANTITIES, row[1]) - QUANTITIES.begin();
        // The name is checked before the planet is compared, so an unknown quantity throws even in
        // a row for another planet. A planet without rows gets an empty list, and its sums stay
        // zero.
        if (quantity == QUANTITIES.size())
            throw DataError("\"" + std::string(row[1]) + "\" is not a perturbed quantity");
        if (row[0] == planet)
            _terms.push_back({quantity,
                              {Number(row[2]), Number(row[3]), Number(row[4])},
                              {ParseFactor(row, 5), ParseFactor(row, 10)}});
    }
}

// Reads five fields from `first`: the function's name, then the multipliers of P, Q, S and G. The
// name must match exactly, in lower case.
OuterPlanetTerms::Factor OuterPlanetTerms::ParseFactor(const std::vector<std::string_view>& row, size_t first) {
    if (row[first] != "sin" && row[first] != "cos")
        throw DataError("\"" + std::string(row[first]) + "\" is neither sin nor cos");
    return {row[first] == "sin",
            {Number(row[first + 1]), Number(row[first + 2]), Number(row[first + 3]), Number(row[first + 4])}};
}

Perturbations OuterPlanetTerms::At(double t, double eccentricity) const {
    const OuterArguments arguments = AuxJSun(t);
    const std::array angles{arguments.p, arguments.q, arguments.s, arguments.g};
    std::array<double, QUANTITIES.size()> sums{};
    for (const Term& term : _terms) {
        double value = Polynomial(arguments.nu, term.amplitude);
        for (const Factor& factor : term.factors) {
            const double angle = std::inner_product(angles.begin(), angles.end(), factor.multipliers.begin(), 0.0);
            value *= factor.isSine ? std::sin(angle) : std::cos(angle);
        }
        sums.at(term.quantity) += value;
    }
    // The perihelion sum is tabulated multiplied by the eccentricity, so it is divided by it here,
    // and the eccentricity must not be zero. Taking the quotient from the mean longitude gives the
    // change in mean anomaly; computePlanetCoords recovers the perihelion shift as the difference
    // of the two.
    const auto [meanLongitude, perihelion, eccentricityChange, axis, longitude, latitude, radius] = sums;
    return {meanLongitude,
            meanLongitude - perihelion / eccentricity,
            eccentricityChange * 1e-7,
            axis * 1e-6,
            longitude,
            latitude,
            radius * 1e-6};
}

} // namespace Orvane::Astronomy::Analytic
