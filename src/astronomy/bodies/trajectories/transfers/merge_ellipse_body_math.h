/// A craft that leaves the motion of one body and blends into that of another, both about `parent`; before and after it
/// is with them. When `next` is an element-set satellite on an eccentric orbit, the path grows into that ellipse. All
/// three bodies need an OrbitCache.
#pragma once

#include "astronomy/bodies/base_body_math.h"

namespace Orvane::Astronomy {

class MergeEllipseBodyMath final : public BaseBodyMath {
public:
    MergeEllipseBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                         double finishJD);

    Vector3D GetPosition(double jd) const override;
    double OrbitPeriod(double jd) const override;

private:
    /// A body's motion at one end of the transfer. Rates are per day.
    struct End {
        Vector3D direction, normal;
        double distance, distanceRate, angularRate;
    };
    /// The orbit of `next`, with its anomalies at the finish.
    struct Ellipse {
        double eccentricity, semiMajorAxis, trueAnomaly, eccentricAnomaly;
    };
    struct Polar {
        double distance, angle;
    };

    /// A negative `step` looks back.
    End Sample(const IBodyMath& body, double jd, double step) const;
    std::optional<Ellipse> FitEllipse() const;
    double SweptAngle(double jd) const;
    Polar OnPlainPath(double jd) const;
    Polar OnEllipse(double jd) const;
    double Duration() const { return _finishJD - _startJD; }

    const IBodyMath& _parent;
    const IBodyMath& _from;
    const IBodyMath& _next;
    double _startJD, _finishJD;
    End _start, _finish;
    /// From the first plane to the last.
    QuaternionD _axisCorr;
    std::optional<Ellipse> _ellipse;
    /// Whole turns included.
    double _angle = 0;
};

} // namespace Orvane::Astronomy
