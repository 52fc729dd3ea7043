/// The time machine's controller: it joins the spinner and the picker to the simulated clock, which the main scene
/// owns (SimulationClock). The spinner's speed is the clock's rate, shown in the unit that the picker selects; the
/// picker shows the clock's date. It holds no time of its own, so the scene and the saved state read the clock without
/// it.
#pragma once

#include "core/clock/simulation_clock.h"
#include "interface/time_machine/original_spinner.h"
#include "interface/time_machine/time_picker.h"
#include "scene/core/scene_links.h"

namespace Orvane::Skyloom {

class SolarSystem;

class TimeManager final : public Engine::Component, public ISceneTimeMachine, public Interface::IValueProvider {
public:
    static constexpr double EARLIEST_JD = SimulationClock::EARLIEST_JD, LATEST_JD = SimulationClock::LATEST_JD;

    /// When the real-time flag turns on or off (and once as the controls are taken over), with the new flag and still
    /// the old date.
    Engine::Event<> NowChanged;

    /// Over the solar system, whose caption tells the user when the clock stops at a limit.
    explicit TimeManager(SolarSystem& scene);

    /// Takes over the two controls and the main scene's clock, and starts from the saved state.
    void Init(Interface::TimePicker& picker, Interface::OriginalSpinner& spinner);
    Interface::TimePicker& Picker() const { return *_timePicker; }
    Interface::OriginalSpinner& Spinner() const { return *_timeSpinner; }

    double JD() const { return _clock->JD(); }
    /// Whatever the limits.
    void SetJD(double jd) { _clock->SetJD(jd); }
    bool ClampJD(double jd) { return _clock->ClampJD(jd); }
    void SetDateLimits(double minDate, double maxDate) { _clock->SetDateLimits(minDate, maxDate); }
    double MinJD() const { return _clock->MinJD(); }
    double MaxJD() const { return _clock->MaxJD(); }
    bool Now() const { return _clock->Now(); }
    /// Leaving real time does not stop the clock.
    void SetNow(bool now) { _clock->SetNow(now); }

    /// Rates with the sign turned round, as saved views keep them: real time reads -1/86400.
    double JDPerSec() const { return -_clock->Rate(); }
    double TouchJDPerSec() const { return -std::abs(JDPerSec()); }
    void SetJDPerSec(double jdPerSec, int unit) override;
    float SliderSpeed() const override { return _timeSpinner->SliderSpeed(); }
    void SetSliderSpeed(float speed) override { _timeSpinner->SetSliderSpeed(speed); }
    float MaxJDPerSecond() const { return _clock->MaxJDPerSecond(); }
    void SetMaxJDPerSecond(float limit) { _clock->SetMaxJDPerSecond(limit); }
    int SelectedTimeUnit() const override { return _timePicker->GetSelectedMode(); }
    void SetSelectedTimeUnit(int unit) override { _timePicker->SetSelectedMode(unit); }
    void Pause() { _clock->Pause(); }
    void Resume() { _clock->Resume(); }

private:
    double GetValue() const override { return _clock->JD(); }
    float GetMaxSpeed() const override { return _clock->MaxJDPerSecond(); }
    bool UpdateValue(double newValue) override;
    double GetSpeed() const override { return _clock->Rate(); }
    void SetSpeed(double speed, bool alsoAfterPause) override { _clock->SetRate(speed, alsoAfterPause); }
    std::pair<double, bool> GetLastStep() const override;
    void PauseSpeed() override { _clock->Pause(); }
    void ResumeSpeed(bool restore) override { restore ? _clock->Resume() : _clock->Stop(); }

    /// Tells the user once that the clock ran into a limit, and not again until it has left it.
    void Update() override;
    void NoteLimit();
    /// The views' share of a change of mode.
    void OnNowChanged();
    void OnTimePickerButtonClick(const std::string& id);

    Engine::Handle<SolarSystem> _scene;
    Engine::Handle<SimulationClock> _clock;
    Engine::Handle<Interface::TimePicker> _timePicker;
    Engine::Handle<Interface::OriginalSpinner> _timeSpinner;
    bool _limitNoted = false;
};

} // namespace Orvane::Skyloom
