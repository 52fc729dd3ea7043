/// Physical and scene constants. The scene's unit of length is one Earth radius.
#pragma once

#include "mathlib/numeric/quaterniond.h"

namespace Orvane::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace AstroConstants {

/// Julian dates.
inline constexpr double J2000 = 2451545.0;
inline constexpr double J0001 = 1721423.77016;
inline constexpr double J2001 = 2451910.5;
inline constexpr double DAYS_PER_YEAR = 365.25;
inline constexpr double DAYS_PER_CENTURY = 36525;

/// How far from J2000 the long-period precession holds.
inline constexpr double P03LP_VALID_CENTURIES = 5000;
/// Degrees.
inline constexpr double EARTH_AXIS_CONSTANT_OBLIQUITY = 23.439281;
inline constexpr float J2000_OBLIQUITY_DEG = 23.439291f;
inline constexpr double J2000_OBLIQUITY_RAD = 0.4090928022894658;

/// SI units.
inline constexpr double G = 6.672e-11;
inline constexpr double SOLAR_MASS = 1.989e30;
inline constexpr double EARTH_MASS = 5.976e24;
inline constexpr double LUNAR_MASS = 7.354e22;

inline constexpr double EARTH_RADIUS_KM = 6371;
/// Scene units per kilometre.
inline constexpr double EARTH_RADIUS_KM_INVERSE = 0.0001569612305760477;
inline constexpr double K_AU = EARTH_RADIUS_KM_INVERSE;
inline constexpr double KM_PER_AU = 149597870.7;
/// Scene units per astronomical unit.
inline constexpr double AU = 23481.065876628472;
inline constexpr double AU_PER_LY = 63239.7263;
inline constexpr double AU_PER_PARSEC = 206264.806;

/// Scene units. The first is the radius of the sphere of background stars.
inline constexpr float STAR_DISTANCE = 2.3455e8f;
inline constexpr float ASTEROID_BELT_RADIUS = 70000;
inline constexpr float KUIPER_BELT_RADIUS = 1000000;
inline constexpr float KUIPER_BELT_RADIUS_FOR_SCALE = 1400000;
inline constexpr float GALA_STAR_TO_SCREEN_COEF = 0.6f * STAR_DISTANCE;
inline constexpr float GALA_LABEL_TO_SCREEN_COEF = GALA_STAR_TO_SCREEN_COEF;

QuaternionD J2000EquatorFrameRotD();
constexpr QuaternionD J2000EclipticFrameRotD() {
    return {};
}
Engine::Quaternion J2000EquatorFrameRot();
constexpr Engine::Quaternion J2000EclipticFrameRot() {
    return {};
}
/// Turns the Milky Way's point cloud into the scene: -X to the galactic centre, Y to the north galactic pole.
Engine::Quaternion GalaxyRotation();
/// Turns the stars' point cloud into the scene.
Engine::Quaternion GalaToScreen();

/// Of 1 January, 00:00, of an astronomical year.
double YearToJD(int year);
constexpr float AUtoKilometers(float au) {
    return au * 149597870.0f;
}
/// In kilometres, for a semi-major axis in astronomical units.
constexpr double Pericenter(double semiMajorAxis, double eccentricity) {
    return (1 - eccentricity) * semiMajorAxis * KM_PER_AU;
}

} // namespace AstroConstants
} // namespace Orvane::Astronomy
