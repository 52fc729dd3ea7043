/// Propagates an element set by SGP4 and, for high orbits, SDP4: F. R. Hoots and R. L. Roehrich, Spacetrack Report
/// No. 3 (1980), as revised by D. A. Vallado et al., AIAA 2006-6753. Immutable, and cheap enough to copy.
#pragma once

#include "astronomy/astro_constants.h"
#include "astronomy/theories/sgp4/deep_space.h"
#include "astronomy/theories/sgp4/element_set.h"

#include <array>

namespace Orvane::Astronomy {

/// Radians, longitude east in (-pi, pi]; kilometres above the ellipsoid.
struct CoordGeo {
    double latitude = 0, longitude = 0, altitude = 0;
};

class SatelliteOrbit {
public:
    /// Numbered as published.
    enum class Error { None, MeanEccentricity, MeanMotion, PerturbedEccentricity, SemiLatusRectum, Decayed = 6, Date };

    struct State {
        /// Kilometres from the Earth's centre: x towards the equinox, z the pole of date. Meaningless after an error.
        Vector3D position;
        Error error = Error::None;
    };

    explicit SatelliteOrbit(ElementSet set);
    /// None when ElementSet::Parse refuses the lines.
    static std::optional<SatelliteOrbit> FromLines(std::string_view name, std::string_view line1,
                                                   std::string_view line2);

    const ElementSet& Elements() const { return _set; }
    double Epoch() const { return _set.epoch; }
    /// Days.
    double Period() const;
    /// In the model's Earth radii.
    double SemiMajorAxis() const { return Sgp4::SemiMajorAxis(_atEpoch.motion); }

    State Propagate(double minutesAfterEpoch) const;
    /// The place below a propagated position.
    static CoordGeo ToGeodetic(Vector3D position, double jd);

private:
    /// The air's effect. Most members are coefficients of powers of the time.
    struct Drag {
        std::array<double, 5> axisFactor{};
        std::array<double, 6> longitude{};
        double node = 0, eccentricity = 0;
        /// These stay 0 for very low perigees and for high orbits.
        double perigee = 0, anomaly = 0, eccentricityWave = 0, eta = 0;
    };

    Drag ComputeDrag() const;

    ElementSet _set;
    Sgp4::MeanElements _atEpoch;
    Sgp4::MeanElements _rates;
    std::optional<Sgp4::DeepSpace> _deepSpace;
    Drag _drag;
};

} // namespace Orvane::Astronomy
