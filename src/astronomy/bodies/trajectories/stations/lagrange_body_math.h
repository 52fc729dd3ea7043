/// A craft at a collinear Lagrange point of two bodies, relative to the larger.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

class LagrangeBodyMath final : public BaseBodyMath {
public:
    static constexpr double EARTH_TO_SUN_MASS_RATIO = 3.0032888285434113e-6;

    /// `smallBody` circles the larger one and needs an OrbitCache. `radiusCorr` scales the point's distance.
    LagrangeBodyMath(const IBodyMath& smallBody, double massRatio, double radiusCorr, int number)
        : _smallBody(smallBody), _posCoef(PosCoef(massRatio, number) * radiusCorr) {}

    /// The place of L1, L2 or L3 in units of the small body's distance; 1 for any other number.
    static double PosCoef(double massRatio, int number);

    Vector3D GetPosition(double jd) const override;
    double OrbitPeriod(double jd) const override { return _smallBody.OrbitPeriod(jd); }
    /// Negative for L3.
    double OrbitSize(double jd) const override { return _smallBody.OrbitSize(jd) * _posCoef; }

    /// A Lissajous figure for GetDeviation. `kY` and `kZ` are the frequencies upwards and along the line of the bodies,
    /// relative to that across it; `cZ` is the relative amplitude along it.
    Vector3D LissajoisDeviation(double jd, double fromJD, double period, double amplitude, double phaseDeg, double kY,
                                double kZ, double cZ) const;

    /// Added to the point's position.
    PathMath::Hook<Vector3D> GetDeviation;

private:
    const IBodyMath& _smallBody;
    double _posCoef;
};

} // namespace Orvane::Astronomy
