/// The two-body orbit: a fixed conic, given by the classical elements. Every position costs the same few solver steps.
#pragma once

#include "astronomy/theories/orbit.h"

namespace Orvane::Astronomy {

class EllipticalOrbit final : public Orbit {
public:
    /// Kilometres, degrees, days and a Julian date. `doLog` writes the elements to the log.
    EllipticalOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
                    double argOfPeriapsis, double meanAnomalyAtEpoch, double period, double epoch, bool doLog = false);

    Vector3D positionAtTime(double jd) const override { return positionAtE(AnomalyAt(jd)); }
    Vector3D velocityAtTime(double jd) const override { return velocityAtE(AnomalyAt(jd)); }
    double getPeriod() const override { return period; }
    /// The apocentre distance; infinite for an open orbit.
    double getBoundingRadius() const override;

    double eccentricAnomaly(double meanAnomaly) const;
    Vector3D positionAtE(double anomaly) const;
    Vector3D velocityAtE(double anomaly) const;
    /// Relative to the focus.
    Vector3D EllipseCenter() const;

    /// Positions use only `orbitPlaneRotation`: call this after writing an angle.
    void RefreshPlaneRotation() { orbitPlaneRotation = PlaneRotation(inclination, ascendingNode, argOfPeriapsis); }
    void SetPlaneRotation(Vector3D ellipseAxis, double tilt) { orbitPlaneRotation = PlaneRotation(ellipseAxis, tilt); }
    /// Radians.
    static QuaternionD PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis);
    /// For an ellipse whose apocentre lies along the unit vector `ellipseAxis`, tilted about it.
    static QuaternionD PlaneRotation(Vector3D ellipseAxis, double tilt);

    double pericenterDistance;
    double eccentricity;
    /// The four angles are stored in radians.
    double inclination;
    double ascendingNode;
    double argOfPeriapsis;
    double meanAnomalyAtEpoch;
    double period;
    double epoch;
    /// From the orbit's plane to the reference frame, both with z as the pole.
    QuaternionD orbitPlaneRotation;

private:
    double AnomalyAt(double jd) const;
};

} // namespace Orvane::Astronomy
