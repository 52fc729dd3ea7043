/// The Moon by the abridged theory of J. Meeus, Astronomical Formulae for Calculators: geocentric, in the J2000
/// equatorial frame. The catalogue uses ELP-2000/82B instead.
///
/// Only the largest terms are shipped, good to a third of a degree. A fuller table is a comma-separated file: a
/// heading, then for each term its series (longitude, latitude or parallax), its amplitude in degrees, the power of the
/// eccentricity factor, and the multipliers of D, M, M' and F.
#pragma once

#include "astronomy/theories/caching_orbit.h"

#include <array>
#include <filesystem>
#include <vector>

namespace Orvane::Astronomy::Analytic {

class LunarOrbit final : public CachingOrbit {
public:
    /// Uses the shipped terms when there is no such file. A malformed one throws DataError.
    explicit LunarOrbit(const std::filesystem::path& termsFile = {});

private:
    struct Term {
        double amplitude, eccentricityPower;
        std::array<double, 4> multipliers;
    };

    Vector3D computePosition(double jd) const override;

    std::vector<Term> _longitude, _latitude, _parallax;
};

} // namespace Orvane::Astronomy::Analytic
