/*
 * Follows a body's theory through a spline and keeps the samples, colours and state of its orbit
 * line. In a frame, the visibility step picks the phase and moves _orbitAlphaInv, sampling brings
 * the points to the date or leaves them frozen, and the renderer step passes points and colours to
 * the line. A new theory starts the spline and the samples afresh but keeps the phase. A body with
 * period 0 gets no samples and so no line.
 */
#include "scene/bodies/orbits/planet_trajectory.h"

#include "engine/scene/time.h"
#include "scene/core/time_machine_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// Days. Longer orbits get no longer a spline step.
constexpr double MAX_ORBIT_PERIOD = 365250;
constexpr int SEGMENTS = OrbitSamples::SEGMENTS;

/// Opaque, then a ramp from clear to opaque, then opaque: sliding a window along it fills or drains a uniform orbit.
std::shared_ptr<const std::vector<ColorByte>> Ramp() {
    static const auto ramp = [] {
        auto colors = std::make_shared<std::vector<ColorByte>>(3 * SEGMENTS, ColorByte(Color::White()));
        for (int i = 0; i < SEGMENTS; ++i)
            (*colors)[SEGMENTS + i].a = std::uint8_t(i);
        return colors;
    }();
    return ramp;
}

bool ClockRunsForward() {
    return TimeMachineManager::SliderSpeed() > 0;
}

} // namespace

PlanetTrajectory::PlanetTrajectory(std::shared_ptr<Astronomy::IBodyMath> math, bool simpleOrbit)
    : _math(std::move(math)), _uniform(simpleOrbit) {
    Recalculate();
}

void PlanetTrajectory::SetBodyMath(std::shared_ptr<Astronomy::IBodyMath> math) {
    _math = std::move(math);
    Recalculate();
}

void PlanetTrajectory::Recalculate() {
    _period = std::abs(_math->OrbitPeriod(TimeMachineManager::NowJD()));
    _size = float(_math->OrbitSize(TimeMachineManager::NowJD()));
    // Captures the shared pointer and not `this`, so the function does not depend on where the
    // trajectory lives.
    _spline = MathLib::SplineD([math = _math](double jd) { return math->GetPosition(jd); });
    _spline.SetRegular(_uniform);
    // Needs the new period and the new spline, and undoes any accuracy set earlier.
    SetAccuracy(1);
    _samples.reset();
    _sampledDate.reset();
}

void PlanetTrajectory::SetAccuracy(double accuracy) {
    const double step = _period / 16;
    _spline.SetStep(_uniform ? step : (_period > MAX_ORBIT_PERIOD ? MAX_ORBIT_PERIOD : step) * accuracy);
    _spline.SetEpsilon(accuracy * 0.001);
}

Quaternion PlanetTrajectory::GetLocalRotation(double jd) const {
    return Astronomy::LocalRotation(*_math, jd).ToQuaternion();
}

void PlanetTrajectory::UpdateOrbitVisibility(double jdPerSecond) {
    if (_period == 0)
        return;
    const bool tooFast = std::abs(jdPerSecond) > _period;
    // The phase changes only at the two ends, so a freeze runs on to 0 even when the clock slows
    // midway. The exact comparisons need MoveTowards to land on 0 and 1. Freezing takes a second,
    // thawing half of one.
    if (_orbitAlphaInv == 1)
        _phase = tooFast ? Phase::Freezing : Phase::Steady;
    else if (_orbitAlphaInv == 0 && !tooFast)
        _phase = Phase::Thawing;

    if (_phase == Phase::Freezing)
        _orbitAlphaInv = Mathf::MoveTowards(_orbitAlphaInv, 0, Time::DeltaTime());
    else if (_phase == Phase::Thawing)
        _orbitAlphaInv = Mathf::MoveTowards(_orbitAlphaInv, 1, 2 * Time::DeltaTime());
}

void PlanetTrajectory::CalculateOrbitData(double jd) {
    // The phase stays Freezing while the orbit is frozen, so the ring stands still; only a body
    // without samples is still sampled then.
    if (_period == 0 || jd == _sampledDate || (_samples && _phase == Phase::Freezing))
        return;
    const bool first = !_samples;
    if (first)
        _samples = _uniform ? OrbitSamples::Uniform(_period) : OrbitSamples::Adaptive(_period, _spline);
    _samples->MoveTo(jd, _spline);
    _sampledDate = jd;
    if (first) {
        const auto points = _samples->Points();
        const Vector3 head = points.back();
        // Taken at the first sampling only, from points spread round the orbit: of 256, those at
        // 170 and 85, seen from the last.
        _normal = Vector3::Cross(points[points.size() * 2 / 3] - head, points[points.size() / 3] - head).Normalized();
    }
}

void PlanetTrajectory::UpdateOrbitRenderer(GLLine& line, bool visible) {
    line.count = visible && _samples ? std::int64_t(_samples->Points().size()) : 0;
    if (line.count == 0)
        return;
    line.Data = _samples->SharedPoints();
    if (_uniform) {
        line.Colors = Ramp();
        // A window that starts at 256 shows the normal fade. Freezing slides it down to 0, and
        // thawing brings it from 512 back to 256; halfway through a thaw it starts at 1.5 * 256 =
        // 384.
        line.colors_start = int((_phase == Phase::Thawing ? 2 - _orbitAlphaInv : _orbitAlphaInv) * SEGMENTS);
    } else {
        RecalcColors();
        line.Colors = _colors;
        line.colors_start = 0;
    }
}

void PlanetTrajectory::RecalcColors() {
    const std::size_t count = _samples->Points().size();
    const bool forward = ClockRunsForward();
    // In a freeze with the clock running forward, the solid part grows from the oldest point: with
    // 101 points and _orbitAlphaInv at 0.75 the boundary is 25, so points 0 to 25 are solid and
    // the rest fade by age.
    const float boundary = float(count - 1) * (forward ? 1 - _orbitAlphaInv : _orbitAlphaInv);
    _colors->resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool ahead = float(i) > boundary;
        const bool solid = _phase == Phase::Thawing ? ahead : _phase == Phase::Freezing && ahead != forward;
        (*_colors)[i] = ColorByte(1, 1, 1, solid ? 1 : Mathf::Clamp01(1 - _samples->AgeOf(i)));
    }
}

Vector3 PlanetTrajectory::NearestOrbitPoint() const {
    if (_period == 0)
        return _math->GetPosition(0).ToVector3();
    if (!_samples)
        return {};
    const auto points = _samples->Points();
    if (_phase != Phase::Freezing)
        return points.back();
    // The same boundary as in RecalcColors. Both ends of the line hold the body's position, so the
    // last round begins and closes at the same place.
    return points[std::size_t(float(points.size() - 1) * (ClockRunsForward() ? 1 - _orbitAlphaInv : _orbitAlphaInv))];
}

} // namespace Orvane::Skyloom
