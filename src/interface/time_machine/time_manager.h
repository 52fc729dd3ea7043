/// The simulated clock: its date, the limits and the speed cap that the selected body allows, and whether it follows
/// real time. Its rate is the spinner's speed and its unit the picker's choice. The scene reaches it through
/// TimeMachineManager.
#pragma once

#include "interface/time_machine/original_spinner.h"
#include "interface/time_machine/time_picker.h"
#include "scene/core/scene_links.h"

namespace Orvane::Skyloom {

class TimeManager final : public Engine::Component, public ISceneClock, public Interface::IValueProvider {
public:
    /// The limits of a body that has none of its own: the turns of the years 600 and 5000.
    static constexpr double EARLIEST_JD = 1940206.5, LATEST_JD = 3547273.5;

    /// At every SetNow, with the new flag and still the old date.
    Engine::Event<> NowChanged;

    /// Takes over the two controls, and starts from the saved state.
    void Init(Interface::TimePicker& picker, Interface::OriginalSpinner& spinner);
    Interface::TimePicker& Picker() const { return *_timePicker; }
    Interface::OriginalSpinner& Spinner() const { return *_timeSpinner; }

    double JD() const override { return _jd; }
    /// Whatever the limits.
    void SetJD(double jd) override;
    bool ClampJD(double jd) override;
    void SetDateLimits(double minDate, double maxDate) override;
    double MinJD() const { return std::isinf(_minValidDate) ? EARLIEST_JD : _minValidDate; }
    double MaxJD() const { return std::isinf(_maxValidDate) ? LATEST_JD : _maxValidDate; }
    bool Now() const override { return _now; }
    /// Leaving real time does not stop the clock.
    void SetNow(bool now) override;

    double JDPerSec() const override { return _timeSpinner->getJDPerSec(); }
    double TouchJDPerSec() const override { return _timeSpinner->getTouchJDPerSec(); }
    void SetJDPerSec(double jdPerSec, int unit) override;
    float SliderSpeed() const override { return _timeSpinner->SliderSpeed(); }
    void SetSliderSpeed(float speed) override { _timeSpinner->SetSliderSpeed(speed); }
    float MaxJDPerSecond() const override { return _maxJDPerSecond; }
    void SetMaxJDPerSecond(float limit) override { _maxJDPerSecond = limit; }
    int SelectedTimeUnit() const override { return _timePicker->GetSelectedMode(); }
    void SetSelectedTimeUnit(int unit) override { _timePicker->SetSelectedMode(unit); }
    void Pause() override { _timeSpinner->Pause(); }
    void Resume() override { _timeSpinner->Resume(); }

private:
    double GetValue() const override { return _jd; }
    float GetMaxSpeed() const override { return _maxJDPerSecond; }
    bool UpdateValue(double newValue) override { return ClampJD(newValue); }

    /// The present is written before the spinner's step, which keeps it within the limits.
    int Priority() const override { return Interface::OriginalSpinner::PRIORITY - 1; }
    void Update() override;
    void OnTimePickerButtonClick(const std::string& id);

    Engine::Handle<Interface::TimePicker> _timePicker;
    Engine::Handle<Interface::OriginalSpinner> _timeSpinner;
    double _jd = 0;
    /// Until the first body is selected, the cap of 0 holds the spinner still and these do not come into play.
    double _minValidDate = -1, _maxValidDate = -1;
    float _maxJDPerSecond = 0;
    bool _now = false;
};

} // namespace Orvane::Skyloom
