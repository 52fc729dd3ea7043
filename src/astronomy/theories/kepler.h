/// Kepler's equation. Each solver step takes the eccentricity, the mean anomaly and an estimate of the eccentric
/// anomaly (radians), and gives a better estimate.
#pragma once

#include "astronomy/astro_constants.h"

namespace Orvane::Astronomy::Kepler {

using ProcessFunc = double (*)(double e, double meanAnomaly, double estimate);

/// Fixed-point iteration, for nearly circular orbits.
double SolveKeplerFunc1(double e, double meanAnomaly, double estimate);
/// Newton's method.
double SolveKeplerFunc2(double e, double meanAnomaly, double estimate);
/// B. A. Conway, Celestial Mechanics 39, 199 (1986): converges however close the eccentricity is to 1.
double SolveKeplerLaguerreConway(double e, double meanAnomaly, double estimate);
double SolveKeplerLaguerreConwayHyp(double e, double meanAnomaly, double estimate);

/// Where the Laguerre-Conway steps start.
double EllipticGuess(double e, double meanAnomaly);
double HyperbolicGuess(double e, double meanAnomaly);

double solve_iteration_fixed(ProcessFunc step, double e, double meanAnomaly, double estimate, int steps);
/// Stops early at a step smaller than `tolerance`.
double solve_iteration(ProcessFunc step, double e, double meanAnomaly, double estimate, double tolerance, int maxSteps);

/// The point of an ellipse or hyperbola at an eccentric anomaly: the focus is the origin, the pericentre is on +x and
/// z is 0. A parabola has no eccentric anomaly, and gives the origin.
Vector3D ConicPoint(double pericenterDistance, double e, double anomaly);

} // namespace Orvane::Astronomy::Kepler
