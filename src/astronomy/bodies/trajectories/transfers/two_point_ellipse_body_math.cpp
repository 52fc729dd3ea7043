/*
 * Fits a conic through two timed points about a focus on the vertical axis, and sweeps it evenly.
 * The constructor settles the axis and the swept angle before the eccentricity and the period,
 * which depend on that angle. GetPosition then turns the apsis vector and stretches it to the
 * conic's radius.
 */
#include "astronomy/bodies/trajectories/transfers/two_point_ellipse_body_math.h"

#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

TwoPointEllipseBodyMath::TwoPointEllipseBodyMath(Vector3D apsis, Vector3D point, double apsisJD, double pointJD)
    : _apsisJD(apsisJD), _focus(0, (apsis.y + point.y) / 2, 0), _toApsis(apsis - _focus) {
    const Vector3D toPoint = point - _focus;
    double angle = Vector3D::Angle(_toApsis, toPoint);
    _axis = Sign(pointJD - apsisJD) * PathMath::Normal(_toApsis, toPoint);
    if (_axis == Vector3D::Zero())
        _axis = PathMath::Across(Vector3D::Down(), _toApsis.Normalized()); // the point is the other apsis
    // A turn by 2 pi - angle about the opposite axis is the same rotation, and its cosine is
    // unchanged.
    if (_axis.y > 0) {
        _axis = -_axis;
        angle = TWO_PI - angle;
    }
    const double apsisDistance = _toApsis.Magnitude();
    const double pointDistance = toPoint.Magnitude();
    // Solves pointDistance = apsisDistance * (1 + e) / (1 + e * cos(angle)) for e. Distances 1 and
    // 3 at an angle of pi give 2 / (1 + 3) = 0.5.
    _eccentricity = (pointDistance - apsisDistance) / (apsisDistance - pointDistance * std::cos(angle));
    _orbitPeriod = std::abs(pointJD - apsisJD) * TWO_PI / angle;
    _orbitSize = apsisDistance / Square(1 - _eccentricity);
    _curvature = PathMath::TRANSFER_CURVATURE;
}

Vector3D TwoPointEllipseBodyMath::GetPosition(double jd) const {
    const double angle = (jd - _apsisJD) * TWO_PI / _orbitPeriod;
    const double stretch = (1 + _eccentricity) / (1 + _eccentricity * std::cos(angle));
    return QuaternionD::AngleAxis(angle, _axis) * _toApsis * stretch + _focus;
}

} // namespace Orvane::Astronomy
