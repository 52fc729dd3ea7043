#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy::PathMath {

double AngleAbout(Vector3D from, Vector3D to, Vector3D axis) {
    const double angle = Vector3D::Angle(from, to);
    return Vector3D::Dot(axis, Vector3D::Cross(from, to)) < 0 ? TWO_PI - angle : angle;
}

double TransferPeriod(Vector3D start, Vector3D finish, double duration) {
    return duration * TWO_PI / std::fmax(0.01, Vector3D::Angle(start, finish));
}

double SamplingStep(const IBodyMath& body, double jd) {
    const double step = std::fmin(body.OrbitPeriod(jd), body.MaxValidDate() - body.MinValidDate()) / 10000;
    // The Sun has no period, and a body at rest an endless one.
    return step > 0 && std::isfinite(step) ? step : RATE_STEP;
}

} // namespace Orvane::Astronomy::PathMath
