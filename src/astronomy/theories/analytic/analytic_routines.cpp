/*
 * Supplies the shared steps of the analytic theories: angle reduction, Kepler's equation, slowly
 * drifting arguments, and changes of frame. The functions keep no state and take time as
 * centuries, except EpochConvert, which takes Julian dates. EclipticToEquatorial draws on
 * Obliquity and Nutation, and a caller can pass its result on to EpochConvert to change the
 * equinox.
 */
#include "astronomy/theories/analytic/analytic_routines.h"

#include "astronomy/theories/kepler.h"

namespace Orvane::Astronomy::Analytic {

// Expects a positive y. For y = 360, x = -370 has one whole turn and gives -370 + 720 = 350, while
// x = -360 gives 360 and not 0.
double Pfmod(double x, double y) {
    const double wholes = std::floor(std::abs(x / y));
    return x >= 0 ? x - wholes * y : x + (wholes + 1) * y;
}

Anomalies anomaly(double meanAnomaly, double eccentricity) {
    // Starting from the mean anomaly itself, Newton's method needs no reduction to one turn.
    const double eccentric =
        Kepler::solve_iteration(Kepler::SolveKeplerFunc2, eccentricity, meanAnomaly, meanAnomaly, 1.745e-8, 20);
    // The half-angle formula needs an eccentricity below 1. The true anomaly comes out between -pi
    // and pi, whereas the eccentric anomaly keeps the turns of the mean anomaly.
    return {2 * std::atan(std::sqrt((1 + eccentricity) / (1 - eccentricity)) * std::tan(eccentric / 2)), eccentric};
}

double meanAnomalySun(double t) {
    // Whole turns are dropped before scaling to degrees: at t = 1 only 0.99736042 of a turn is
    // left, about 359.05 degrees.
    return (358.47583 + TurnsToDegrees(99.99736042 * t) - (0.00015 + 0.0000033 * t) * t * t) * DEG_TO_RAD;
}

OuterArguments AuxJSun(double t) {
    // The rates are radians per century; 52.9691 is about 8.43 turns.
    return {t / 5 + 0.1, Pfmod(4.14473 + 52.9691 * t, TWO_PI), Pfmod(4.641118 + 21.32991 * t, TWO_PI),
            Pfmod(4.250177 + 7.478172 * t, TWO_PI), Pfmod(1.46205 + 3.81337 * t, TWO_PI)};
}

double Obliquity(double t) {
    return 23.45229444 * DEG_TO_RAD - Polynomial(t, {0, 46.845, 0.0059, -0.00181}) * ARCSEC_TO_RAD;
}

NutationAngles Nutation(double t) {
    // Twice the mean longitudes of the Sun and the Moon, their mean anomalies, and the Moon's node; in degrees.
    const double sun = 2 * (279.697 + 0.000303 * t * t + TurnsToDegrees(100.0021358 * t));
    const double moon = 2 * (270.434 - 0.001133 * t * t + TurnsToDegrees(1336.855231 * t));
    const double ms = 358.476 - 0.00015 * t * t + TurnsToDegrees(99.99736056000026 * t);
    const double mm = 296.105 + 0.009192 * t * t + TurnsToDegrees(36525 * t / 27.55455094);
    const double node = 259.183 + 0.002078 * t * t - TurnsToDegrees(5.372616667 * t);

    struct Term {
        double argument, longitudeSine, obliquityCosine;
    };
    // The coefficients are arcseconds, some drifting with t. Since sun and moon are already
    // doubled, an entry such as sun + ms means twice the longitude plus the anomaly.
    const Term terms[] = {
        {node, -17.2327 - 0.01737 * t, 9.21 + 0.00091 * t},
        {sun, -1.2729 - 0.00013 * t, 0.5522 - 0.00029 * t},
        {2 * node, 0.2088, -0.0904},
        {moon, -0.2037, 0.0884},
        {ms, 0.1261 - 0.00031 * t, 0},
        {mm, 0.0675, 0},
        {sun + ms, -0.0497 + 0.00012 * t, 0.0216},
        {moon - node, -0.0342, 0.0183},
        {moon + mm, -0.0261, 0.0113},
        {sun - ms, 0.0214, -0.0093},
        {sun - moon + mm, -0.0149, 0},
        {sun - node, 0.0124, -0.0066},
        {moon - mm, 0.0114, 0},
    };
    NutationAngles sum{};
    for (const Term& term : terms) {
        sum.longitude += term.longitudeSine * sinD(term.argument) * ARCSEC_TO_RAD;
        sum.obliquity += term.obliquityCosine * cosD(term.argument) * ARCSEC_TO_RAD;
    }
    return sum;
}

Equatorial EclipticToEquatorial(double latitude, double longitude) {
    const QuaternionD toEquator = QuaternionD::XRotation(Obliquity(0) + Nutation(0).obliquity);
    // The helper takes longitude first, unlike this function. The longitude read back runs
    // opposite to right ascension, hence the minus sign.
    const auto [westwards, dec] = MathEx::DecartToLonLatRad(toEquator * SphericalToTheoryAxes(longitude, latitude, 1));
    return {MathEx::CircleRemainder(-westwards), dec};
}

// Adds zeta to the right ascension, tilts the pole by theta, then adds z. All three polynomials
// lack a constant term, so equal dates give zero angles and leave the direction where it was.
Equatorial EpochConvert(double jdFrom, double jdTo, Equatorial direction) {
    const double from = Centuries(jdFrom);
    const double span = Centuries(jdTo) - from;
    const double rate = Polynomial(from, {2306.2181, 1.39656, -0.000139});
    const double thetaRate = Polynomial(from, {2004.3109, -0.8533, -0.000217});
    // With from = 0 and span = 1, this is 2306.2181 + 0.30188 + 0.017998 = 2306.538 arcseconds; z
    // differs from it only from the quadratic term on.
    const double zeta = Polynomial(span, {0, rate, 0.30188 - 0.000344 * from, 0.017998}) * ARCSEC_TO_RAD;
    const double z = Polynomial(span, {0, rate, 1.09468 + 0.000066 * from, 0.018203}) * ARCSEC_TO_RAD;
    const double theta = Polynomial(span, {0, thetaRate, -0.42665 - 0.000217 * from, -0.041833}) * ARCSEC_TO_RAD;

    const Vector3D tilted =
        QuaternionD::ZRotation(theta) * SphericalToTheoryAxes(direction.ra + zeta, direction.dec, 1);
    const auto [westwards, dec] = MathEx::DecartToLonLatRad(tilted);
    return {z - westwards, dec};
}

} // namespace Orvane::Astronomy::Analytic
