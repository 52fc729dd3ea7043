/*
 * Gives the Earth's turn about its axis and the direction of that axis as two separate rotations
 * for a Julian date. The spin is linear in time and rests on the period. The axis combines the
 * precession angles with the ecliptic pole, each a polynomial in centuries plus a sum of long
 * cycles, and every table of cycles belongs to its own pair of polynomials.
 */
#include "astronomy/theories/rotation/earth_rotation_model.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {
namespace {

constexpr double SIDEREAL_DAY_HOURS = 23.9344694;
/// In turns.
constexpr double PHASE_AT_J2000 = -0.7218138888888889;

/// One period, in centuries, with its amplitudes in a pair of quantities, in arcseconds.
struct PrecessionTerm {
    double period;
    double cosine[2];
    double sine[2];
};

// At J2000 every cosine is one, so each cosine column must cancel the constant of its polynomial:
// the first sums to -5750.804 against 5750.804. Altering one amplitude alone would tilt the
// ecliptic at J2000.
constexpr PrecessionTerm ECLIPTIC_PRECESSION_TERMS[] = {
    {2308.98, {486.230527, 2559.065245}, {-2578.462809, 485.116645}},
    {1831.25, {-963.825784, 247.582718}, {-237.405076, -971.375498}},
    {687.52, {-1868.737098, -957.399054}, {1007.59309, -1930.464338}},
    {729.97, {-1589.172175, 493.021354}, {-423.035168, -1634.905683}},
    {492.21, {429.442489, -328.301413}, {337.266785, 429.594383}},
    {708.13, {-2244.742029, -339.969833}, {221.240093, -2131.745072}},
};

// Here the first cosine column cancels 7907.296, so precession is zero at J2000. The second adds
// 407.530 to 83973.876, an obliquity of 84381.406 arcseconds or 23.44 degrees.
constexpr PrecessionTerm PRECESSION_TERMS[] = {
    {409.9, {-6180.0624, 807.904635}, {-2434.845716, -2056.455197}},
    {396.15, {-2721.869299, -177.959383}, {538.034071, -912.727303}},
    {536.91, {1460.746498, 371.942696}, {-1245.689351, 447.71}},
    {402.9, {-1838.488899, -176.029134}, {529.220775, -611.297411}},
    {417.15, {949.518077, -89.15403}, {277.195375, 315.900626}},
    {288.92, {32.70146, -336.048179}, {945.97971, 12.390157}},
    {4042.97, {598.054819, -17.41573}, {-955.163661, -15.922155}},
    {304.9, {-293.145284, -28.084479}, {93.894079, -102.870153}},
    {281.46, {66.354942, 21.456146}, {0.671968, 24.123484}},
    {204.38, {18.894136, 30.917011}, {-184.663935, 2.512708}},
};

double PeriodicPart(std::span<const PrecessionTerm> terms, int quantity, double centuries) {
    double sum = 0;
    for (const PrecessionTerm& term : terms) {
        const double angle = TWO_PI * centuries / term.period;
        sum += term.sine[quantity] * std::sin(angle) + term.cosine[quantity] * std::cos(angle);
    }
    return sum;
}

} // namespace

EclipticPole EclipticPole::EclipticPrecession_P03LP(double centuries) {
    return {Polynomial(centuries, {5750.804069, 0.1948311, -0.00016739, -4.8e-8}) +
                PeriodicPart(ECLIPTIC_PRECESSION_TERMS, 0, centuries),
            Polynomial(centuries, {-1673.999018, 0.3474459, 0.00011243, -6.4e-8}) +
                PeriodicPart(ECLIPTIC_PRECESSION_TERMS, 1, centuries)};
}

PrecessionAngles PrecessionAngles::PrecObliquity_P03LP(double centuries) {
    return {Polynomial(centuries, {7907.29595, 5044.374034, -0.00713473, 6e-9}) +
                PeriodicPart(PRECESSION_TERMS, 0, centuries),
            Polynomial(centuries, {83973.876448, -0.0425899, -1.13e-6}) + PeriodicPart(PRECESSION_TERMS, 1, centuries)};
}

double EarthRotationModel::Period() const {
    return SIDEREAL_DAY_HOURS / 24;
}

QuaternionD EarthRotationModel::ComputeSpin(double jd) const {
    const double turns = (jd - AstroConstants::J2000) / Period() + PHASE_AT_J2000;
    return QuaternionD::YRotation(-MathEx::CircleRemainder(turns * TWO_PI));
}

QuaternionD EarthRotationModel::ComputeEquatorOrientation(double jd) const {
    using AstroConstants::P03LP_VALID_CENTURIES;
    // The polynomials grow without bound. Far enough out the sine given to asin below would exceed
    // one and yield NaN.
    const double centuries = MathEx::clamp(Centuries(jd), -P03LP_VALID_CENTURIES, P03LP_VALID_CENTURIES);
    const auto [precession, obliquity] = PrecessionAngles::PrecObliquity_P03LP(centuries);
    const auto [p, q] = EclipticPole::EclipticPrecession_P03LP(centuries);

    // These have z as the pole; the quarter turns of the last line bring the result into theory axes.
    const QuaternionD node = QuaternionD::ZRotation(std::atan2(p, q));
    const QuaternionD tilt = QuaternionD::XRotation(std::asin(std::hypot(p, q) * ARCSEC_TO_RAD));
    // Turning by the node on both sides of the tilt keeps its angle and only moves its axis within
    // the ecliptic. Near J2000 p and q all but vanish, and the ill-defined node then cancels out.
    const QuaternionD ecliptic = QuaternionD::Conjugate(node) * tilt * node;
    const QuaternionD equator =
        QuaternionD::XRotation(obliquity * ARCSEC_TO_RAD) * QuaternionD::ZRotation(-precession * ARCSEC_TO_RAD);
    // The obliquity is measured from the ecliptic of date, so that ecliptic's own turn has to be
    // undone. At J2000 this leaves a plain turn of 23.44 degrees about x.
    return QuaternionD::XRotation(PI / 2) * equator * QuaternionD::Conjugate(ecliptic) *
           QuaternionD::XRotation(-PI / 2);
}

} // namespace Orvane::Astronomy
