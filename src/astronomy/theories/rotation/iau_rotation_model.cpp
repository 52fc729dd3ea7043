/*
 * Evaluates a pole and a prime meridian in degrees and turns them into two quaternions, one for
 * the equator and one for the spin about it. Both start from days since J2000 and draw on the same
 * list of periodic terms. The flipped flag enters both, so they belong together only under the
 * same setting.
 */
#include "astronomy/theories/rotation/iau_rotation_model.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {
namespace {

double ValueAt(const IAURotationModel::Angle& angle, double centuries) {
    return angle.atEpoch + (angle.perCentury + angle.perCenturySquared * centuries) * centuries;
}

} // namespace

IAURotationModel::IAURotationModel(Angle poleRa, Angle poleDec, MeridianAngle meridian, std::vector<Term> terms)
    : _poleRa(poleRa), _poleDec(poleDec), _meridian(meridian), _terms(std::move(terms)), _flipped(meridian.perDay < 0) {
}

double IAURotationModel::Period() const {
    return 360 / std::abs(_meridian.perDay);
}

IAURotationModel::PoleCoordinates IAURotationModel::Pole(double days) const {
    const double centuries = days / AstroConstants::DAYS_PER_CENTURY;
    const double clamped =
        MathEx::clamp(centuries, -IAU_SECULAR_TERM_VALID_CENTURIES, IAU_SECULAR_TERM_VALID_CENTURIES);
    PoleCoordinates pole{ValueAt(_poleRa, clamped), ValueAt(_poleDec, clamped)};
    for (const Term& term : _terms) {
        // The argument takes the unclamped date because sines stay bounded, while a drift does
        // not: a declination of 75.03 - 1.142 per century would pass -90 after 145 centuries.
        const double argument = ValueAt(term.argument, centuries);
        pole.ra += term.raSine * sinD(argument);
        pole.dec += term.decCosine * cosD(argument);
    }
    return pole;
}

double IAURotationModel::Meridian(double days) const {
    const double centuries = days / AstroConstants::DAYS_PER_CENTURY;
    double meridian = _meridian.atEpoch + _meridian.perDay * days + _meridian.perCenturySquared * Square(centuries);
    for (const Term& term : _terms) {
        const double argument = ValueAt(term.argument, centuries);
        meridian += term.meridianSine * sinD(argument) + term.meridianCosine * cosD(argument);
    }
    return MathEx::Remainder(meridian, 360.0);
}

QuaternionD IAURotationModel::ComputeSpin(double jd) const {
    const double angle = Meridian(jd - AstroConstants::J2000) + 180;
    // The half turn and the sign leave 0..360 again, hence a second reduction: a meridian of 300
    // gives 480, then -480, then 240.
    return QuaternionD::YRotation(MathEx::Remainder(_flipped ? angle : -angle, 360.0) * DEG_TO_RAD);
}

QuaternionD IAURotationModel::ComputeEquatorOrientation(double jd) const {
    const auto [ra, dec] = Pole(jd - AstroConstants::J2000);
    // A declination of -15.1 gives -105.1, or 74.9 when flipped, which puts the south pole up.
    const double tilt = dec - 90 + (_flipped ? 180 : 0);
    return QuaternionD::XRotation(tilt * DEG_TO_RAD) * QuaternionD::YRotation(-(ra + 90) * DEG_TO_RAD);
}

} // namespace Orvane::Astronomy
