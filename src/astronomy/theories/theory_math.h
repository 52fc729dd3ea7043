/// Small formulas that many theories share.
#pragma once

#include "astronomy/astro_constants.h"
#include "mathlib/numeric/math_ex.h"

#include <initializer_list>
#include <iterator>

namespace Orvane::Astronomy {

namespace MathEx = MathLib::MathEx;
using MathEx::DEG_TO_RAD;
using MathEx::PI;
using MathEx::RAD_TO_DEG;
using MathEx::TWO_PI;

inline constexpr double ARCSEC_TO_RAD = DEG_TO_RAD / 3600;

inline double sinD(double degrees) {
    return std::sin(degrees * DEG_TO_RAD);
}
inline double cosD(double degrees) {
    return std::cos(degrees * DEG_TO_RAD);
}
inline double atan2D(double y, double x) {
    return std::atan2(y, x) * RAD_TO_DEG;
}
/// -1, 0 or 1.
constexpr double Sign(double value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}
constexpr double Square(double value) {
    return value * value;
}
constexpr double cube(double value) {
    return value * value * value;
}
/// The coefficients run from the constant upwards.
template <class Coefficients = std::initializer_list<double>>
constexpr double Polynomial(double t, const Coefficients& coefficients) {
    double sum = 0;
    for (auto coefficient = std::rbegin(coefficients); coefficient != std::rend(coefficients); ++coefficient)
        sum = sum * t + *coefficient;
    return sum;
}

/// Julian centuries from J2000.
constexpr double Centuries(double jd) {
    return (jd - AstroConstants::J2000) / AstroConstants::DAYS_PER_CENTURY;
}

/// Theory axes are the right-handed (x, z, -y) of a frame whose z is the pole: the pole becomes "up".
constexpr Vector3D ToTheoryAxes(Vector3D v) {
    return {v.x, v.z, -v.y};
}
constexpr Vector3D FromTheoryAxes(Vector3D v) {
    return {v.x, -v.z, v.y};
}
/// Radians; the result is in theory axes.
inline Vector3D SphericalToTheoryAxes(double longitude, double latitude, double distance) {
    return MathEx::LonLatRadToDecart(-longitude, latitude) * distance;
}

} // namespace Orvane::Astronomy
