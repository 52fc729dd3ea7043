/*
 * Samples the motion of both bodies at their ends of the transfer, then joins them with a swept
 * angle, a distance and a gradual tilt from the first orbital plane to the last. SweptAngle() sets
 * the pace for both kinds of path: OnPlainPath() uses it directly, while OnEllipse() turns it into
 * progress along an eccentric anomaly. The constructor's order matters, as FitEllipse() reads the
 * sampled finish and the total angle needs the plane correction and the final rates. Outside the
 * transfer, positions come from the bodies themselves.
 */
#include "astronomy/bodies/trajectories/transfers/merge_ellipse_body_math.h"

#include "astronomy/bodies/satellites/satellite_body_math.h"
#include "astronomy/bodies/trajectories/orbit_cache.h"
#include "astronomy/bodies/trajectories/path_math.h"

namespace Orvane::Astronomy {

using namespace PathMath;

namespace {

/// Orbits up to this eccentricity are treated as circles.
constexpr double NEARLY_CIRCULAR = 0.01;

} // namespace

MergeEllipseBodyMath::MergeEllipseBodyMath(const IBodyMath& parent, const IBodyMath& from, const IBodyMath& next,
                                           double startJD, double finishJD)
    : _parent(parent), _from(from), _next(next), _startJD(startJD), _finishJD(finishJD),
      _start(Sample(from, startJD, -SamplingStep(from, startJD))),
      _finish(Sample(next, finishJD, SamplingStep(next, finishJD))),
      _axisCorr(QuaternionD::FromToRotation(_start.normal, _finish.normal)), _ellipse(FitEllipse()) {
    // On an ellipse the swept angle only paces the eccentric anomaly, so the mean rate replaces
    // the sampled one, which varies along the orbit.
    if (_ellipse)
        _finish.angularRate = TWO_PI / next.OrbitPeriod(finishJD);
    // Rates of 10 and 6 radians a day over 2 days make 16 radians, or 2.55 turns, which rounds to
    // 3.
    const double turns = std::round(Duration() * (_start.angularRate + _finish.angularRate) / 2 / TWO_PI);
    _angle = AngleAbout(_axisCorr * _start.direction, _finish.direction, _finish.normal) + TWO_PI * turns;
    _orbitSize = next.OrbitSize(finishJD);
    SetMinValidDate(startJD);
    SetMaxValidDate(finishJD);
}

MergeEllipseBodyMath::End MergeEllipseBodyMath::Sample(const IBodyMath& body, double jd, double step) const {
    const Vector3D here = OrbitCache::RelativePosition(_parent, body, jd);
    const Vector3D nearby = OrbitCache::RelativePosition(_parent, body, jd + step);
    // With a step back, the two positions are in reverse order, so the normal is flipped. The
    // signed step gives the distance's rate forwards in time, while the angle has no sign and
    // needs the step's size.
    return {here.Normalized(), Normal(here, nearby) * Sign(step), here.Magnitude(),
            (nearby.Magnitude() - here.Magnitude()) / step, Vector3D::Angle(here, nearby) / std::abs(step)};
}

std::optional<MergeEllipseBodyMath::Ellipse> MergeEllipseBodyMath::FitEllipse() const {
    const auto* satellite = dynamic_cast<const SatelliteBodyMath*>(&_next);
    if (!satellite || satellite->Eccentricity() <= NEARLY_CIRCULAR)
        return std::nullopt;
    const double e = satellite->Eccentricity();
    const double distance = _finish.distance;
    // The conic equation r = a(1 - e^2) / (1 + e cos v) solved for cos v. With a = 10 and e = 0.5,
    // a distance of 7.5 gives 0, and 4.9 gives 1.06, which no point of the ellipse can have.
    const auto anomalyCosine = [&](double axis) { return (axis * (1 - e * e) / distance - 1) / e; };

    double axis = _next.OrbitSize(_finishJD);
    if (std::abs(anomalyCosine(axis)) > 1) {
        // The satellite is near an apsis, a little off its mean ellipse; half a period on it is near the other one.
        axis = (distance + _next.GetPosition(_finishJD + _next.OrbitPeriod(_finishJD) / 2).Magnitude()) / 2;
    }
    // Written as a negation so that NaN is refused as well.
    if (!(std::abs(anomalyCosine(axis)) <= 1))
        return std::nullopt;
    // The cosine fits two points of the ellipse; a shrinking distance means the inbound half,
    // where the anomaly is negative.
    const double anomaly = std::acos(anomalyCosine(axis)) * (_finish.distanceRate < 0 ? -1 : 1);
    return Ellipse{
        e, axis, anomaly,
        std::atan2(distance * std::sin(anomaly) / std::sqrt(1 - e * e), distance * std::cos(anomaly) + e * axis)};
}

double MergeEllipseBodyMath::SweptAngle(double jd) const {
    return MathEx::Spline(0, _angle, _start.angularRate, _finish.angularRate, Duration(), jd - _startJD);
}

MergeEllipseBodyMath::Polar MergeEllipseBodyMath::OnPlainPath(double jd) const {
    const auto [low, high] = std::minmax(_start.distance, _finish.distance);
    const double distance = MathEx::Spline(_start.distance, _finish.distance, _start.distanceRate, _finish.distanceRate,
                                           Duration(), jd - _startJD);
    // The end rates can make the spline overshoot. Between 7000 and 9000 the distance is held
    // within 7000 and 10000.
    return {MathEx::clamp(distance, low, high + (high - low) / 2), SweptAngle(jd)};
}

MergeEllipseBodyMath::Polar MergeEllipseBodyMath::OnEllipse(double jd) const {
    const Ellipse& target = *_ellipse;
    const double progress = SweptAngle(jd) / _angle;
    // The ellipse grows out of the circle through the start.
    const double growthDays = std::fmin(target.semiMajorAxis / _start.distance, Duration());
    // The ratio of the sizes serves as a number of days: an axis three times the start distance
    // takes up to 3 days to grow, paced by progress. As it is capped at the duration, growth is
    // complete at the finish.
    const double grown = std::fmin(1, progress * Duration() / growthDays);
    const double e = target.eccentricity * grown;
    const double axis = std::lerp(_start.distance, target.semiMajorAxis, grown);

    // Chosen so that both ends fit. At progress 0 the orbit is still a circle, the anomaly is
    // trueAnomaly - _angle, and the returned angle is 0 up to whole turns. At progress 1 the
    // anomaly is the target's, which gives the finish distance and _angle.
    const double anomalySpan = _angle + target.eccentricAnomaly - target.trueAnomaly;
    const double anomaly = target.eccentricAnomaly - (1 - progress) * anomalySpan;
    const double trueAnomaly = std::atan2(std::sqrt(1 - e * e) * std::sin(anomaly), std::cos(anomaly) - e);
    return {axis * (1 - e * std::cos(anomaly)), trueAnomaly + _angle - target.trueAnomaly};
}

Vector3D MergeEllipseBodyMath::GetPosition(double jd) const {
    if (jd < _startJD || jd >= _finishJD)
        return OrbitCache::RelativePosition(_parent, jd < _startJD ? _from : _next, jd);
    const auto [distance, angle] = _ellipse ? OnEllipse(jd) : OnPlainPath(jd);
    // The swing is about the first normal, and the tilt is applied after it. At the finish this
    // equals tilting first and swinging about the last normal, which is how _angle was measured.
    return Partial(_axisCorr, Blend((jd - _startJD) / Duration())) * QuaternionD::AngleAxis(angle, _start.normal) *
           _start.direction * distance;
}

double MergeEllipseBodyMath::OrbitPeriod(double jd) const {
    constexpr double halfStep = 0.0005;
    if (jd - halfStep < _startJD)
        return _from.OrbitPeriod(jd);
    if (jd + halfStep > _finishJD)
        return _next.OrbitPeriod(jd);
    // The time of a full turn at the mean rate over 0.001 days: 0.1 radians swept gives 0.063
    // days. The checks above keep both sampled dates within the transfer.
    return TWO_PI * 2 * halfStep / std::abs(SweptAngle(jd + halfStep) - SweptAngle(jd - halfStep));
}

} // namespace Orvane::Astronomy
