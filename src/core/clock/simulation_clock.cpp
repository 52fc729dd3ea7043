/*
 * Moves the simulated date once a frame and announces its writes. They all end in SetJD, which
 * raises DateChanged, while a new rate passes through SetRate, which applies the cap. Advance
 * first takes the real-time flag from States, then moves the date by the rate.
 */
#include "core/clock/simulation_clock.h"

#include "astronomy/time/time_utils.h"
#include "core/state/states.h"
#include "engine/runtime/application.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <utility>

namespace Orvane {

SimulationClock* SimulationClock::Current() {
    return Engine::Application::Service<Engine::Handle<SimulationClock>>();
}

SimulationClock::SimulationClock() {
    Engine::Application::Service<Engine::Handle<SimulationClock>>() = this;
}

void SimulationClock::OnCreate() {
    Engine::Application::Current().FrameStarted.Connect(*this, [this] { Advance(Engine::Time::DeltaTime()); });
}

void SimulationClock::SetJD(double jd) {
    _jd = jd;
    DateChanged.Raise();
}

bool SimulationClock::ClampJD(double jd) {
    // Not std::clamp, which needs ordered limits: here the lower limit wins if the two cross.
    SetJD(std::max(MinJD(), std::min(jd, MaxJD())));
    return jd <= MinJD() || jd >= MaxJD();
}

void SimulationClock::SetDateLimits(double minDate, double maxDate) {
    _minValidDate = minDate;
    _maxValidDate = maxDate;
    ClampJD(_jd);
}

void SimulationClock::SetNow(bool now) {
    if (std::exchange(_now, now) != now)
        NowChanged.Raise();
    if (now)
        SetJD(TimeUtils::GetNowJD());
    States::SetIsNow(now);
    // This rate is capped like the others: while the cap is 0, the clock's rate stays 0 even in
    // real time.
    if (now)
        SetRate(REAL_TIME_RATE);
}

void SimulationClock::SetRate(double rate, bool alsoAfterPause) {
    _rate = rate;
    if (_maxJDPerSecond != -1) {
        const double limit = std::abs(double(_maxJDPerSecond));
        _rate = std::clamp(rate, -limit, limit);
    }
    if (alsoAfterPause && _rateToResume)
        _rateToResume = _rate;
}

void SimulationClock::Pause() {
    _rateToResume = std::exchange(_rate, 0);
}

void SimulationClock::Resume() {
    // By way of SetRate, so that a cap lowered during the pause holds.
    if (const auto rate = std::exchange(_rateToResume, std::nullopt))
        SetRate(*rate);
}

void SimulationClock::Stop() {
    if (std::exchange(_rateToResume, std::nullopt))
        _rate = 0;
}

SimulationClock::Step SimulationClock::LastStep() const {
    // A step left from an earlier frame does not count as this frame's.
    return _lastStepFrame == Engine::Time::FrameCount() ? _lastStep : Step{};
}

void SimulationClock::Advance(double seconds) {
    SetNow(States::IsNow());
    // Comes after SetNow, which may have changed the rate.
    _lastStep = {.rate = _rate};
    _lastStepFrame = Engine::Time::FrameCount();
    if (_rate != 0)
        _lastStep.atLimit = ClampJD(_jd + _rate * seconds);
}

void MakeSimulationClockParts() {
    Engine::Application::Make<Engine::Handle<SimulationClock>>();
}

} // namespace Orvane
