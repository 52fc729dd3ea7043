/*
 * Flies one cubic between two motion states, but runs along it at a varying rate. The curve's
 * parameter starts at the start rate, slows evenly to a cruise rate, holds it, and then speeds up
 * to the finish rate. The constructor solves for the acceleration and the cruise dates, and
 * WarpedTime integrates the rate so that GetPosition can look up the curve.
 */
#include "astronomy/bodies/trajectories/transfers/apollo_two_point_body_math.h"

#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {
namespace {

double SlowerSpeed(const MotionState& start, const MotionState& finish) {
    return std::fmin(start.velocity.Magnitude(), finish.velocity.Magnitude());
}

} // namespace

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const MotionState& start, const MotionState& finish, double startJD,
                                               double finishJD, double geometry)
    : ApolloTwoPointBodyMath(start, finish, startJD, finishJD, SlowerSpeed(start, finish) * geometry,
                             SlowerSpeed(start, finish) * geometry) {}

ApolloTwoPointBodyMath::ApolloTwoPointBodyMath(const MotionState& start, const MotionState& finish, double startJD,
                                               double finishJD, double startCurve, double finishCurve)
    : _startJD(startJD), _startRate(start.velocity.Magnitude() / startCurve) {
    const double duration = finishJD - startJD;
    const double finishRate = finish.velocity.Magnitude() / finishCurve;
    const auto accelerationWithoutCruise = [&] { return (_startRate + finishRate - 2 * _cruiseRate) / duration; };

    // Either way the parameter reaches `duration` exactly at the arrival date.
    _acceleration = (Square(_startRate - _cruiseRate) + Square(finishRate - _cruiseRate)) / (duration / 2);
    // A smaller acceleration would make the two ramps together outlast the flight. The cruise rate
    // is then solved afresh so that they just meet: rates of 1.2 at both ends over 10 days give a
    // cruise rate of 0.8, an acceleration of 0.08 and a meeting at day 5.
    if (_acceleration < accelerationWithoutCruise()) {
        _cruiseRate = 1 - std::sqrt((Square(_startRate - 1) + Square(finishRate - 1)) / 2);
        _acceleration = accelerationWithoutCruise();
    }
    // Zero when both rates and the cruise rate are 1, where the divisions would fail.
    if (_acceleration > 0) {
        _cruiseBegin = (_startRate - _cruiseRate) / _acceleration;
        _cruiseEnd = duration - (finishRate - _cruiseRate) / _acceleration;
    }

    // Velocity in flight is the curve's slope times the rate, so dividing here restores the given
    // velocities at both ends.
    _curve = Cubic::Between({start.position, start.velocity / _startRate},
                            {finish.position, finish.velocity / finishRate}, duration);
    _orbitPeriod = PathMath::TransferPeriod(start.position, finish.position, duration);
    _orbitSize = std::fmax(start.position.Magnitude(), finish.position.Magnitude());
    _curvature = PathMath::TRANSFER_CURVATURE;
    SetMinValidDate(startJD);
}

double ApolloTwoPointBodyMath::WarpedTime(double days) const {
    if (days < _cruiseBegin)
        return _startRate * days - _acceleration * Square(days) / 2;
    return _cruiseBegin * (_startRate + _cruiseRate) / 2 + (days - _cruiseBegin) * _cruiseRate +
           _acceleration * Square(std::fmax(0, days - _cruiseEnd)) / 2;
}

Vector3D ApolloTwoPointBodyMath::GetPosition(double jd) const {
    return _curve.At(WarpedTime(MathEx::clamp(jd, MinValidDate(), MaxValidDate()) - _startJD));
}

} // namespace Orvane::Astronomy
