/// A craft that leaves an orbit and comes down: a launch (see LaunchBodyMath, also for places) run backwards. After
/// landing it stays put relative to the parent's centre. Bodies whose positions are read need an OrbitCache.
#pragma once

#include "astronomy/bodies/base_body_math.h"

namespace Orvane::Astronomy {

class LandingBodyMath final : public BaseBodyMath {
public:
    /// From the motion of `from` to a place.
    LandingBodyMath(const IBodyMath& parent, const IBodyMath& from, Vector3D landingLonLatAlt, double startJD,
                    double finishJD);
    /// From the motion of `from` to where `next` is at the finish.
    LandingBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                    double finishJD);
    /// From a parking orbit that runs along `fromDir` at the start, to a place.
    LandingBodyMath(const IBodyMath& parent, Vector3D landingLonLatAlt, Vector3D fromDir, double startJD,
                    double finishJD);

    Vector3D GetPosition(double jd) const override;

private:
    LandingBodyMath(Vector3D landingPos, double startJD, double finishJD);

    void FinishInitFrom(const IBodyMath& parent, const IBodyMath& from);
    void FinishInit();

    double _startJD, _finishJD;
    Vector3D _startPos, _landingPos, _landingAxis;
    double _angle = 0;
    /// At the start; the height's rate is that of time running backwards.
    double _angularRate = 0, _climbRate = 0;
    /// Blended in over the descent, so that it ends on the landing point.
    QuaternionD _corr;
};

} // namespace Orvane::Astronomy
