// Both the solver and the propagation use universal variables with Stumpff's functions: R. R. Bate, D. D. Mueller
// and J. E. White, Fundamentals of Astrodynamics (1971), chapters 4 and 5; H. D. Curtis, Orbital Mechanics for
// Engineering Students (2005), algorithms 3.3 and 5.2.
#include "astronomy/bodies/trajectories/transfers/lambert_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvane::Astronomy {
namespace {

constexpr double SECONDS_PER_DAY = 86400;

double StumpffC(double z) {
    if (z > 1e-6)
        return (1 - std::cos(std::sqrt(z))) / z;
    if (z < -1e-6)
        return (std::cosh(std::sqrt(-z)) - 1) / -z;
    return 1.0 / 2 - z / 24 + z * z / 720;
}

double StumpffS(double z) {
    if (z > 1e-6) {
        const double s = std::sqrt(z);
        return (s - std::sin(s)) / (s * s * s);
    }
    if (z < -1e-6) {
        const double s = std::sqrt(-z);
        return (std::sinh(s) - s) / (s * s * s);
    }
    return 1.0 / 6 - z / 120 + z * z / 5040;
}

} // namespace

std::optional<LambertArc> LambertArc::Solve(Vector3D from, Vector3D to, double days, double mu) {
    const double r1 = from.Magnitude(), r2 = to.Magnitude();
    if (!(days > 0) || r1 == 0 || r2 == 0)
        return std::nullopt;
    double angle = std::acos(std::clamp(Vector3D::Dot(from, to) / (r1 * r2), -1.0, 1.0));
    if (Vector3D::Cross(from, to).z < 0)
        angle = 2 * std::numbers::pi - angle;
    const double a = std::sin(angle) * std::sqrt(r1 * r2 / (1 - std::cos(angle)));
    if (!std::isfinite(a) || a == 0)
        return std::nullopt;
    const auto y = [&](double z) { return r1 + r2 + a * (z * StumpffS(z) - 1) / std::sqrt(StumpffC(z)); };
    const double target = std::sqrt(mu) * days * SECONDS_PER_DAY;
    // The flight time grows with z; a negative y lies below every solution. Bisection, since Newton's steps leave the
    // band of less than one turn for long arcs.
    const auto tooShort = [&](double z) {
        const double yz = y(z);
        if (yz < 0)
            return true;
        return std::pow(yz / StumpffC(z), 1.5) * StumpffS(z) + a * std::sqrt(yz) < target;
    };
    // z = 4 pi^2 is a whole turn; just short of it the flight time is already years for any orbit of the planets.
    double low = -4 * std::numbers::pi * std::numbers::pi, high = 4 * std::numbers::pi * std::numbers::pi * (1 - 1e-6);
    while (!tooShort(low) && low > -1e6)
        low *= 2;
    if (!tooShort(low) || tooShort(high))
        return std::nullopt;
    for (int step = 0; step < 200 && high - low > 1e-13 * std::max(1.0, std::abs(high)); ++step) {
        const double middle = (low + high) / 2;
        (tooShort(middle) ? low : high) = middle;
    }
    const double yz = y((low + high) / 2);
    const double f = 1 - yz / r1, g = a * std::sqrt(yz / mu), gDot = 1 - yz / r2;
    const Vector3D departure = (to - from * f) * (1 / g);
    const Vector3D arrival = (to * gDot - from) * (1 / g);
    return LambertArc(from, departure, arrival, days, mu);
}

Vector3D LambertArc::Position(double days) const {
    const double t = days * SECONDS_PER_DAY;
    if (t == 0)
        return _from;
    const double r0 = _from.Magnitude(), v0 = _departureVelocity.Magnitude();
    const double radialSpeed = Vector3D::Dot(_from, _departureVelocity) / r0;
    const double alpha = 2 / r0 - v0 * v0 / _mu, rootMu = std::sqrt(_mu);
    // Newton's method on the universal anomaly chi (km^0.5).
    double chi = rootMu * std::abs(alpha) * t;
    for (int step = 0; step < 100; ++step) {
        const double z = alpha * chi * chi;
        const double c = StumpffC(z), s = StumpffS(z);
        const double value =
            r0 * radialSpeed / rootMu * chi * chi * c + (1 - alpha * r0) * chi * chi * chi * s + r0 * chi - rootMu * t;
        const double slope = r0 * radialSpeed / rootMu * chi * (1 - z * s) + (1 - alpha * r0) * chi * chi * c + r0;
        const double change = value / slope;
        chi -= change;
        if (std::abs(change) < 1e-10 * std::max(1.0, std::abs(chi)))
            break;
    }
    const double z = alpha * chi * chi;
    const double f = 1 - chi * chi / r0 * StumpffC(z);
    const double g = t - chi * chi * chi * StumpffS(z) / rootMu;
    return _from * f + _departureVelocity * g;
}

} // namespace Orvane::Astronomy
