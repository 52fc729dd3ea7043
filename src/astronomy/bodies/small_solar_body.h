/// The elements of a small body that circles the Sun, from which a body math is built on request.
#pragma once

#include "astronomy/bodies/body_math.h"
#include "astronomy/theories/elliptical_orbit.h"
#include "astronomy/theories/rotation/uniform_rotation_model.h"

namespace Orvane::Astronomy {

// An aggregate that the table below fills by position. Most fields are doubles in a row, so
// reordering or inserting one would still compile while giving the entries wrong values.
struct SmallSolarBody {
    /// Astronomical units.
    double semiMajorAxis;
    double eccentricity;
    /// Degrees, on the J2000 ecliptic.
    double inclination, ascendingNode, argOfPericenter, meanAnomaly;
    // Held separately from the semi-major axis, so the two must be kept in step. Kepler's third
    // law ties them for an orbit round the Sun: Makemake's axis of 45.64 gives 45.64 to the power
    // 1.5, about 308.3 years.
    double periodInYears;
    // The Julian date at which the mean anomaly holds.
    double epoch;
    // Days, so a period known in hours is written divided by 24: 7.771 / 24 is about 0.324.
    double rotationPeriodInDays;
    double rotationEpoch;
    /// Kilometres.
    double radius;

    EllipticalOrbit GetEllipticalOrbit() const {
        // The orbit is described by its pericentre and a period in days, so both are derived here.
        // For Ceres, 2.7677 times (1 - 0.0758) puts the pericentre at about 2.558 astronomical
        // units.
        return {AstroConstants::Pericenter(semiMajorAxis, eccentricity),
                eccentricity,
                inclination,
                ascendingNode,
                argOfPericenter,
                meanAnomaly,
                periodInYears * AstroConstants::DAYS_PER_YEAR,
                epoch};
    }
    // Only the period and its epoch differ between bodies; the other three arguments are zero for
    // all of them.
    UniformRotationModel GetRotationModel() const { return {rotationPeriodInDays, 0, rotationEpoch, 0, 0}; }
    // Each call builds a new body math with its own orbit and rotation, owned by the caller. Both
    // frames are the ecliptic one, to match the angles of the elements.
    std::unique_ptr<BodyMath> GetBodyMath() const {
        return std::make_unique<BodyMath>(std::make_unique<EllipticalOrbit>(GetEllipticalOrbit()),
                                          std::make_unique<UniformRotationModel>(GetRotationModel()),
                                          BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
    }
    double GetRadiusInEarths() const { return radius * AstroConstants::EARTH_RADIUS_KM_INVERSE; }
};

// The entries keep the names that the table of bodies in the scene refers to them by.
// NOLINTBEGIN(readability-identifier-naming)
// clang-format off
struct SmallSolarBodies {
    // The rotation period is already in days here, about 9.07 hours, and so is not divided.
    static constexpr SmallSolarBody Ceres{
        2.76767791063642, 0.075823609106507, 10.5929921287545, 80.3290165115431, 72.5724304218502, 114.560086921416,
        4.60448988881176, 2457087.5, 0.3781, 2457087.5, 473};
    static constexpr SmallSolarBody Makemake{
        45.64, 0.1519, 28.998, 79.416, 245.848, 213.919, 308.329, 2453600.5, 7.771 / 24, 2453600.5, 739};
    static constexpr SmallSolarBody Haumea{
        43.339, 0.1888, 28.195, 121.895, 239.512, 198.075, 285.312, 2453600.5, 3.9154 / 24, 2453600.5, 718};
    // The high eccentricity carries this orbit from about 76 to about 1009 astronomical units.
    static constexpr SmallSolarBody Sedna{
        542.663882225888, 0.859527889849002, 11.9283993821884, 144.466234716329, 311.010910208869, 358.222637723488,
        12641.67, 2453600.5, 10.0 / 24, 2453600.5, 995};
    static constexpr SmallSolarBody Eris{
        67.709, 0.4416, 44.177, 35.875, 151.311, 197.538, 557.148, 2453600.5, 1.08, 2453600.5, 1163};
    static constexpr SmallSolarBody Eros{
        1.458261, 0.2228856, 10.830143, 304.430882, 178.613184, 208.403434, 1.761, 2453600.5, 5.27 / 24, 2453600.5,
        16.84};
    static constexpr SmallSolarBody Golevka{
        2.51205, 0.6011738, 2.28701, 212.1656, 65.25133, 159.898367, 3.995, 2452000.5, 6.026 / 24, 2452000.5, 0.265};
    // A Julian date without a fraction falls at noon; the .5 of the other entries' epochs falls at
    // midnight.
    static constexpr SmallSolarBody Ida{
        2.863731, 0.043109, 1.13711, 324.58605, 113.017101, 131.594945, 4.8417, 2449228, 4.63 / 24, 2449228, 15.7};
    static constexpr SmallSolarBody Kleopatra{
        2.791, 0.2531, 13.138, 215.699, 179.35, 225.804, 4.67, 2450800.5, 5.385 / 24, 2450800.5, 110};
};
// NOLINTEND(readability-identifier-naming)
// clang-format on

} // namespace Orvane::Astronomy
