/// The planets' mean elements of date, and the position on the perturbed ellipse that they give.
#pragma once

#include "astronomy/astro_constants.h"

namespace Orvane::Astronomy::Analytic {

/// The Earth has a theory of its own.
enum class Planet { Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

/// Degrees and astronomical units.
struct PlanetElements {
    double meanLongitude, dailyMotion, perihelion, eccentricity, inclination, node, semiMajorAxis;
    /// As seen from one astronomical unit: arcseconds, and magnitudes.
    double diameter, magnitude;

    /// Radians.
    double MeanAnomaly() const;
};

/// Degrees and astronomical units; each is added to the quantity it names.
struct Perturbations {
    double meanLongitude = 0, meanAnomaly = 0, eccentricity = 0, semiMajorAxis = 0;
    double longitude = 0, latitude = 0, radius = 0;
};

/// `t` counts Julian centuries from 1900 January 0.5.
PlanetElements computePlanetElements(double t, Planet planet);
/// Heliocentric, in kilometres and the theory axes of the ecliptic of date.
Vector3D computePlanetCoords(const PlanetElements& elements, const Perturbations& perturbations);

} // namespace Orvane::Astronomy::Analytic
