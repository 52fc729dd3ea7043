/// A rotation in the form of the IAU Working Group on Cartographic Coordinates and Rotational Elements: a pole in J2000
/// equatorial coordinates and a prime meridian, each a steady motion plus periodic terms. All angles are degrees.
#pragma once

#include "astronomy/theories/rotation/rotation_model.h"

#include <vector>

namespace Orvane::Astronomy {

class IAURotationModel : public RotationModel {
public:
    /// The pole drifts only this many centuries either side of J2000.
    static constexpr double IAU_SECULAR_TERM_VALID_CENTURIES = 50;

    /// A polynomial in Julian centuries from J2000.
    struct Angle {
        double atEpoch = 0, perCentury = 0, perCenturySquared = 0;
    };
    /// The meridian's rate is published per day.
    struct MeridianAngle {
        double atEpoch = 0, perDay = 0, perCenturySquared = 0;
    };
    /// The amplitudes that go with the sine or cosine of one argument.
    struct Term {
        Angle argument;
        double raSine = 0, decCosine = 0, meridianSine = 0, meridianCosine = 0;
    };
    struct PoleCoordinates {
        double ra, dec;
    };

    /// A body whose meridian runs backwards is flipped: it spins forwards about its south pole.
    IAURotationModel(Angle poleRa, Angle poleDec, MeridianAngle meridian, std::vector<Term> terms = {});

    QuaternionD ComputeSpin(double jd) const final;
    QuaternionD ComputeEquatorOrientation(double jd) const final;
    double Period() const final;

    /// `days` count from J2000.
    PoleCoordinates Pole(double days) const;
    /// In 0..360.
    double Meridian(double days) const;
    void SetFlipped(bool flipped) { _flipped = flipped; }

private:
    Angle _poleRa, _poleDec;
    MeridianAngle _meridian;
    std::vector<Term> _terms;
    bool _flipped;
};

/// The form without periodic terms. The pole's rates are per century, the rotation's per day.
class IAUPrecessingRotationModel final : public IAURotationModel {
public:
    IAUPrecessingRotationModel(double poleRa, double poleRaRate, double poleDec, double poleDecRate,
                               double meridianAtEpoch, double rotationRate)
        : IAURotationModel({poleRa, poleRaRate}, {poleDec, poleDecRate}, {meridianAtEpoch, rotationRate}) {}
};

} // namespace Orvane::Astronomy
