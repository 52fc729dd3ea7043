/// The mutual perturbations of Jupiter, Saturn, Uranus and Neptune, as data.
///
/// Only the largest terms of Jupiter's mean longitude are shipped. A fuller table is a comma-separated file: a heading,
/// then for each term the planet's name, the quantity (mean_longitude_deg, perihelion_deg, eccentricity_1e-7,
/// semimajor_axis_1e-6au, longitude_deg, latitude_deg or radius_1e-6au), the amplitude's three coefficients in nu, and
/// two factors, each "sin" or "cos" and the multipliers of P, Q, S and G (see OuterArguments).
#pragma once

#include "astronomy/theories/analytic/planet_elements.h"

#include <array>
#include <filesystem>
#include <vector>

namespace Orvane::Astronomy::Analytic {

class OuterPlanetTerms {
public:
    /// From `file`, or the shipped terms when there is no such file. A malformed one throws DataError.
    OuterPlanetTerms(std::string_view planet, const std::filesystem::path& file);

    /// `eccentricity` is the planet's mean one at `t`.
    Perturbations At(double t, double eccentricity) const;

private:
    struct Factor {
        bool isSine;
        std::array<double, 4> multipliers;
    };
    struct Term {
        size_t quantity;
        std::array<double, 3> amplitude;
        std::array<Factor, 2> factors;
    };

    static Factor ParseFactor(const std::vector<std::string_view>& row, size_t first);

    std::vector<Term> _terms;
};

} // namespace Orvane::Astronomy::Analytic
