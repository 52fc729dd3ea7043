/// A craft that climbs from a point, swings around its parent and, at the merge date, joins the motion of `next`; or
/// without one, settles on a low parking orbit. Bodies whose positions are read need an OrbitCache.
///
/// A place is a longitude (x) and a latitude (y) in degrees, and a distance from the parent's centre (z).
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {

class LaunchBodyMath final : public BaseBodyMath {
public:
    /// The parking orbit: its radius as a multiple of the launch height, its period in days, its radians per day.
    static constexpr double RH = 1.03;
    static constexpr double RP = 0.06;
    static constexpr double RAS = TWO_PI / RP;
    /// The shortest climb, in days.
    static constexpr double LT = 0.007;

    /// From a place into an orbit of the given inclination, in degrees.
    LaunchBodyMath(const IBodyMath& parent, const IBodyMath* next, double launchJD, double mergeJD,
                   Vector3D launchLonLatAlt, double launchInclination);
    /// From where `from` is, in the plane nearest to the orbit of `next`.
    LaunchBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath* next, double launchJD,
                   double mergeJD);
    /// From a place onto a parking orbit that runs along `toDir` at the merge date; `up` chooses the sense.
    LaunchBodyMath(const IBodyMath& parent, Vector3D launchLonLatAlt, Vector3D toDir, Vector3D up, double launchJD,
                   double mergeJD);

    Vector3D GetPosition(double jd) const override;
    /// Aims the flight into the orbital plane of `target`; its end is then no longer forced onto `next`.
    void SetAxisCorrection(const IBodyMath& target);

    /// The height `t` days into a flight of `duration` that climbs from `h1`, cruises, and reaches `h2` at the rate
    /// `dh`.
    static double Height(double h1, double h2, double dh, double duration, double t);
    /// The angle swept by then, starting at rest and reaching `angle` at the rate `dx`.
    static double Angle(double angle, double dx, double duration, double t);
    /// From `p1` to `p2` about `axis`, plus the whole turns that bring it nearest to `dx` times `duration`.
    static double GetAngle(Vector3D p1, Vector3D p2, Vector3D axis, double dx, double duration);
    /// Where a place on `body` is at that date, relative to its centre.
    static Vector3D SurfacePoint(const IBodyMath& body, Vector3D lonLatAlt, double jd);

private:
    /// A zero `launchAxis` is taken from the orbit of `next`.
    LaunchBodyMath(const IBodyMath& parent, const IBodyMath* next, Vector3D launchPos, Vector3D launchAxis,
                   double launchJD, double mergeJD);

    void AimAtNext();

    const IBodyMath& _parent;
    const IBodyMath* _next;
    double _launchJD, _mergeJD;
    Vector3D _launchPos, _launchAxis;
    /// At the merge date.
    double _angle, _angularRate = RAS;
    double _height, _climbRate = 0;
    /// Blended in over the flight: into the final plane, and onto the merge point.
    QuaternionD _axisCorr, _posCorr;
};

} // namespace Orvane::Astronomy
