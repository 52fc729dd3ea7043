/// Saturn's co-orbital moons by the theory HTC20 (P. Oberti and A. Vienne, A&A 397, 353, 2003).
///
/// Only its leading terms are shipped, and for Telesto and Calypso they do not make an orbit. The whole theory can be
/// supplied as a comma-separated file: a heading, then for each term the moon's name, 1 for a sine or 0 for a cosine,
/// four multipliers, and the x, y and z amplitudes in astronomical units.
#pragma once

#include "astronomy/theories/caching_orbit.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace Orvane::Astronomy {

/// The three libration angles and the mean longitude, in radians and radians per day.
struct HTC20Angles {
    std::array<double, 4> frequencies, phases;
};

class HTC20Orbit final : public CachingOrbit {
public:
    struct Term {
        bool isSine;
        std::array<double, 4> multipliers;
        Vector3D amplitude;
    };

    HTC20Orbit(std::vector<Term> terms, HTC20Angles angles, double period);

    /// The moon's rows of `termsFile` replace the shipped ones, if it has any. A malformed file throws DataError.
    static std::unique_ptr<Orbit> CreateHeleneOrbit(const std::filesystem::path& termsFile = {});
    static std::unique_ptr<Orbit> CreateTelestoOrbit(const std::filesystem::path& termsFile = {});
    static std::unique_ptr<Orbit> CreateCalypsoOrbit(const std::filesystem::path& termsFile = {});

private:
    Vector3D computePosition(double jd) const override;

    std::vector<Term> _terms;
    HTC20Angles _angles;
};

} // namespace Orvane::Astronomy
