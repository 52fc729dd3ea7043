/*
 * Places a craft on a circle whose centre lies on the line from the primary through `_parentBody`,
 * turning at a steady rate from `_phase`.
 */
#include "astronomy/bodies/trajectories/stations/halo_body_math.h"

namespace Orvane::Astronomy {

HaloBodyMath::HaloBodyMath(const IBodyMath& parentBody, double epochJD, double centerCoef, double radius, double period,
                           double phase)
    : _parentBody(parentBody), _epochJD(epochJD), _centerCoef(centerCoef), _period(period), _phase(phase) {
    // The sign of the period sets just the direction of travel, so GetPosition uses it as given.
    _orbitPeriod = std::abs(period);
    _orbitSize = radius;
    _curvature = PathMath::TRANSFER_CURVATURE;
    SetMinValidDate(parentBody.MinValidDate());
    SetMaxValidDate(parentBody.MaxValidDate());
}

Vector3D HaloBodyMath::GetPosition(double jd) const {
    const Vector3D line = _parentBody.GetPosition(jd);
    const double angle = _phase + (jd - _epochJD) * TWO_PI / _period;
    const Vector3D outwards =
        QuaternionD::LookRotation(line.Normalized()) * Vector3D(-std::sin(angle), std::cos(angle), 0);
    // Subtracting 1 makes the centre relative to `_parentBody`: a coefficient of 1.01 puts it a
    // hundredth of the line's length beyond.
    return line * ((GetCenter ? GetCenter(jd) : _centerCoef) - 1) + outwards * (GetRadius ? GetRadius(jd) : _orbitSize);
}

} // namespace Orvane::Astronomy
