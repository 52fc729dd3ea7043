/// A cubic transfer that is run through unevenly: it slows after departure, cruises, and speeds up before arrival. So
/// it leaves and arrives at the true speeds while its shape is chosen freely. It waits at the start until departure.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/cubic.h"

namespace Orvane::Astronomy {

class ApolloTwoPointBodyMath final : public BaseBodyMath {
public:
    /// `startCurve` and `finishCurve` are the speeds that shape the curve, in place of the true ones. Neither should
    /// exceed 4/3 of its true speed, or the ramps cannot meet the dates.
    ApolloTwoPointBodyMath(const MotionState& start, const MotionState& finish, double startJD, double finishJD,
                           double startCurve, double finishCurve);
    /// Both shaping speeds are `geometry` times the slower true speed.
    ApolloTwoPointBodyMath(const MotionState& start, const MotionState& finish, double startJD, double finishJD,
                           double geometry);
    ApolloTwoPointBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next, double startJD,
                           double finishJD, double geometry)
        : ApolloTwoPointBodyMath(MotionState::Leaving(parent, from, startJD),
                                 MotionState::Joining(parent, next, finishJD), startJD, finishJD, geometry) {}

    Vector3D GetPosition(double jd) const override;

private:
    /// The curve's parameter, `days` after departure.
    double WarpedTime(double days) const;

    double _startJD;
    Cubic _curve;
    /// Rates of the parameter, and their change per day on the ramps.
    double _startRate;
    double _cruiseRate = 0.75;
    double _acceleration = 0;
    /// Days after departure.
    double _cruiseBegin = 0;
    double _cruiseEnd = 0;
};

} // namespace Orvane::Astronomy
