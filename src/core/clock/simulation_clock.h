/// The simulated clock: the moment that the sky shows, how fast it runs, the dates that the selected body allows, the
/// speed cap, and whether it follows real time. It lives in `core` because the saved state persists its date, and
/// every layer above reads it: the scene places the bodies at its date, the sky follows it, and the time machine's
/// controls show and drive it.
///
/// One clock belongs to the main scene, on its object "/Clock". It steps once a frame, when the frame starts, before
/// any component's Update, so that no hook's order decides which date it sees. Input writes the date where the scene
/// pumps it (a drag on the spinner), before the scene places its bodies: the picture of that frame shows the new date,
/// while a component that ran earlier in the frame saw the stepped one. Main thread only.
///
/// Dates are UTC Julian dates; rates are days of simulated time per real second, positive when the date runs forward.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <cmath>
#include <optional>

namespace Orvane {

class SimulationClock final : public Engine::Component {
public:
    /// The limits of a body that has none of its own: the turns of the years 600 and 5000.
    static constexpr double EARLIEST_JD = 1940206.5, LATEST_JD = 3547273.5;
    static constexpr double REAL_TIME_RATE = 1.0 / 86400;

    /// How the clock ran by itself at the start of the frame.
    struct Step {
        /// The rate that it ran at.
        double rate = 0;
        /// It ended at or beyond a limit.
        bool atLimit = false;
    };

    /// The clock made last, from its construction on, so that the hooks of the scene that makes it can find it in
    /// any order. Null where there is none (the loading scene).
    static SimulationClock* Current();

    SimulationClock();

    /// When the real-time flag turns on or off, with the new flag and still the old date.
    Engine::Event<> NowChanged;
    /// At every write of the date, clamped or not.
    Engine::Event<> DateChanged;

    double JD() const { return _jd; }
    /// Whatever the limits.
    void SetJD(double jd);
    /// Stores the date within the limits, and answers whether it was at or beyond one.
    bool ClampJD(double jd);
    /// Either may be infinite. The date is clamped into them at once.
    void SetDateLimits(double minDate, double maxDate);
    double MinJD() const { return std::isinf(_minValidDate) ? EARLIEST_JD : _minValidDate; }
    double MaxJD() const { return std::isinf(_maxValidDate) ? LATEST_JD : _maxValidDate; }

    /// Whether the clock follows real time. The saved state's flag is the one source of truth: writing this stores it
    /// there, and each step writes it again from there, so that the present is repeated while it is on.
    bool Now() const { return _now; }
    /// On, it moves the date to the present and runs at real time. Off, it keeps running at its rate.
    void SetNow(bool now);

    double Rate() const { return _rate; }
    /// Within the speed cap. `alsoAfterPause`: while paused, it also becomes the rate that Resume brings back.
    void SetRate(double rate, bool alsoAfterPause = false);
    /// Days a real second; -1 is no cap. Writing it leaves the rate as it is, until its next write.
    float MaxJDPerSecond() const { return _maxJDPerSecond; }
    void SetMaxJDPerSecond(float limit) { _maxJDPerSecond = limit; }

    /// Stops the clock and remembers its rate; a second pause remembers a rate of 0.
    void Pause();
    /// Brings the remembered rate back, if paused.
    void Resume();
    /// Ends a pause and leaves the clock standing.
    void Stop();

    /// The step of this frame; empty before it or when the clock did not run.
    Step LastStep() const;

    /// Runs the clock for a frame of `seconds`: the present once more in real-time mode, then the rate, within the
    /// limits. The frame's start calls it; tests may too.
    void Advance(double seconds);

private:
    void OnCreate() override;

    double _jd = 0;
    double _rate = 0;
    std::optional<double> _rateToResume;
    /// Until the first body is selected, the cap of 0 holds the clock still and these do not come into play.
    double _minValidDate = -1, _maxValidDate = -1;
    float _maxJDPerSecond = 0;
    bool _now = false;
    Step _lastStep;
    int _lastStepFrame = -1;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSimulationClockParts();

} // namespace Orvane
