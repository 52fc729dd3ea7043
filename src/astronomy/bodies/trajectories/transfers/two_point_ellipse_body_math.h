/// The ellipse through an apsis and one more point, travelled at a uniform angular rate in the sense of the planets.
#pragma once

#include "astronomy/bodies/base_body_math.h"

namespace Orvane::Astronomy {

class TwoPointEllipseBodyMath final : public BaseBodyMath {
public:
    TwoPointEllipseBodyMath(Vector3D apsis, Vector3D point, double apsisJD, double pointJD);

    Vector3D GetPosition(double jd) const override;

private:
    double _apsisJD;
    /// On the parent's vertical axis, at the mean height of the two points.
    Vector3D _focus;
    Vector3D _toApsis;
    Vector3D _axis;
    /// Negative when the apsis is the apocentre.
    double _eccentricity = 0;
};

} // namespace Orvane::Astronomy
