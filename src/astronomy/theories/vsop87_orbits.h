/// The planetary theory VSOP87 (P. Bretagnon and G. Francou, A&A 202, 309, 1988), in the ecliptic frame of J2000.
#pragma once

#include "astronomy/theories/caching_orbit.h"
#include "astronomy/theories/series_tables.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Orvane::Astronomy::VSOP87Orbits {

using VSOPSeries = std::vector<SeriesTables::VSOPTerm>;
/// For each of three coordinates, the series that multiply t to the power 0, 1, 2...
using VSOPCoordinates = std::array<std::vector<VSOPSeries>, 3>;

/// `t` is in Julian millennia from J2000.
double SumSeries(const VSOPSeries& series, double t);

/// From longitude, latitude and radius: version B of the theory.
class VSOP87Orbit final : public CachingOrbit {
public:
    VSOP87Orbit(VSOPCoordinates series, double period, double boundingRadius)
        : CachingOrbit(period, boundingRadius), _series(std::move(series)) {}

private:
    Vector3D computePosition(double jd) const override;

    VSOPCoordinates _series;
};

/// From X, Y and Z: version E of the theory.
class VSOP87OrbitRect final : public CachingOrbit {
public:
    VSOP87OrbitRect(VSOPCoordinates series, double period, double boundingRadius)
        : CachingOrbit(period, boundingRadius), _series(std::move(series)) {}

    bool isPeriodic() const override { return getPeriod() != 0; }

private:
    Vector3D computePosition(double jd) const override;

    VSOPCoordinates _series;
};

/// "vsop87-mercury" to "vsop87-neptune": the series for the years -4000 to 4000, and ellipses beyond. Null for an
/// unknown name. "vsop87-sun", the Sun about the barycentre, is not shipped: it is read from `sunFile`, the authors'
/// VSOP87E.sun, and is null without that. A malformed file throws DataError.
std::unique_ptr<Orbit> CreateVSOP87Orbit(std::string_view name, const std::filesystem::path& sunFile = {});

} // namespace Orvane::Astronomy::VSOP87Orbits
