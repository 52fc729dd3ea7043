/*
 * Solves Kepler's equation by repeating a step function from a starting guess, and turns an
 * anomaly into a point on the conic. The caller picks the step and the guess to suit the
 * eccentricity. The elliptic and hyperbolic forms are not interchangeable, since one uses circular
 * and the other hyperbolic functions.
 */
#include "astronomy/theories/kepler.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::Kepler {
namespace {

/// From a function's value and its first two derivatives.
double LaguerreStep(double value, double slope, double bend) {
    // Laguerre's method for degree 5, hence 16 = 4 * 4 and 20 = 5 * 4. Giving the root the slope's
    // sign keeps the two terms from cancelling, and the absolute value keeps the root real.
    return -5 * value / (slope + Sign(slope) * std::sqrt(std::abs(16 * slope * slope - 20 * value * bend)));
}

} // namespace

double SolveKeplerFunc1(double e, double meanAnomaly, double estimate) {
    return meanAnomaly + e * std::sin(estimate);
}

double SolveKeplerFunc2(double e, double meanAnomaly, double estimate) {
    return estimate + (meanAnomaly + e * std::sin(estimate) - estimate) / (1 - e * std::cos(estimate));
}

double SolveKeplerLaguerreConway(double e, double meanAnomaly, double estimate) {
    // This is both a term of the equation and its second derivative.
    const double bend = e * std::sin(estimate);
    return estimate + LaguerreStep(estimate - bend - meanAnomaly, 1 - e * std::cos(estimate), bend);
}

double SolveKeplerLaguerreConwayHyp(double e, double meanAnomaly, double estimate) {
    const double bend = e * std::sinh(estimate);
    return estimate + LaguerreStep(bend - estimate - meanAnomaly, e * std::cosh(estimate) - 1, bend);
}

double EllipticGuess(double e, double meanAnomaly) {
    // E - M equals e sin E, which has the sign of sin M, so the guess moves towards the solution.
    return meanAnomaly + 0.85 * e * Sign(std::sin(meanAnomaly));
}

double HyperbolicGuess(double e, double meanAnomaly) {
    // For large anomalies e sinh H is nearly e exp(H) / 2, which gives log(2M / e); the added 1.85
    // keeps the logarithm positive down to M = 0.
    return Sign(meanAnomaly) * std::log(2 * std::abs(meanAnomaly) / e + 1.85);
}

double solve_iteration_fixed(ProcessFunc step, double e, double meanAnomaly, double estimate, int steps) {
    // No difference is below a tolerance of 0, so every step runs, even once the estimate stands
    // still.
    return solve_iteration(step, e, meanAnomaly, estimate, 0, steps);
}

double solve_iteration(ProcessFunc step, double e, double meanAnomaly, double estimate, double tolerance,
                       int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
        const double previous = estimate;
        estimate = step(e, meanAnomaly, estimate);
        if (std::abs(estimate - previous) < tolerance)
            break;
    }
    // When the steps run out, the last estimate is returned without any signal.
    return estimate;
}

Vector3D ConicPoint(double pericenterDistance, double e, double anomaly) {
    if (e == 1)
        return {};
    // Negative for a hyperbola, hence the -a below: distance 1 and e = 2 give a = -1, and anomaly
    // 0 gives x = 2 - 1 = 1, the pericentre.
    const double a = pericenterDistance / (1 - e);
    if (e < 1)
        return {a * (std::cos(anomaly) - e), a * std::sqrt(1 - e * e) * std::sin(anomaly), 0};
    return {-a * (e - std::cosh(anomaly)), -a * std::sqrt(e * e - 1) * std::sinh(anomaly), 0};
}

} // namespace Orvane::Astronomy::Kepler
