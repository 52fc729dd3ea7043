/*
 * Computes spin and equator orientation from constant elements and the date; the precessing model
 * reuses the fixed orientation and only shifts its node.
 */
#include "astronomy/theories/rotation/uniform_rotation_model.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {

QuaternionD UniformRotationModel::ComputeSpin(double jd) const {
    const double turn = MathEx::Remainder((jd - _epoch) / _period, 1.0);
    // With an offset of 0 the angle at the epoch is -pi, half a turn, not 0.
    return QuaternionD::YRotation(-TWO_PI * (turn + 0.5) - _offset * DEG_TO_RAD);
}

QuaternionD UniformRotationModel::ComputeEquatorOrientation(double /*jd*/) const {
    return QuaternionD::XRotation(-_inclination * DEG_TO_RAD) * QuaternionD::YRotation(-_ascendingNode * DEG_TO_RAD);
}

QuaternionD PrecessingRotationModel::ComputeEquatorOrientation(double jd) const {
    // A quarter of a positive period after the epoch this is 90 degrees, which lowers the node by
    // as much.
    const double regression = _precessionPeriod == 0 ? 0 : TWO_PI * (jd - Epoch()) / _precessionPeriod;
    return UniformRotationModel::ComputeEquatorOrientation(jd) * QuaternionD::YRotation(regression);
}

} // namespace Orvane::Astronomy
