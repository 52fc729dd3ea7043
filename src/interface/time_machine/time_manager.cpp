#include "interface/time_machine/time_manager.h"

#include "astronomy/time/time_utils.h"
#include "core/sound/audio.h"
#include "core/state/states.h"
#include "platform/analytics/analytics.h"

#include <algorithm>

using Orvane::Interface::TimePicker;

namespace Orvane::Skyloom {
namespace {

constexpr float STRIP_UNITS_PER_TIME_UNIT = 10;
constexpr std::array<float, TimePicker::UNITS.size()> TIME_UNITS_PER_DAY{1.0f / 384, 1.0f / 32, 1, 24, 1440};

float SliderScale(int unit) {
    return -STRIP_UNITS_PER_TIME_UNIT * TIME_UNITS_PER_DAY.at(std::size_t(unit));
}

} // namespace

void TimeManager::Init(TimePicker& picker, Interface::OriginalSpinner& spinner) {
    _clock = SimulationClock::Current();
    _timePicker = &picker;
    _timeSpinner = &spinner;
    spinner.valueProvider = Engine::Handle(this);
    spinner.UpdateSliderScale(SliderScale(TimePicker::MINUTE));
    spinner.OnChanged.Replace(*this, [this] { SetNow(false); });
    picker.OnButtonClick.Replace(*this, [this](TimePicker&, const std::string& id) { OnTimePickerButtonClick(id); });
    picker.OnModeChanged.Replace(*this, [this](TimePicker&, int unit) {
        Audio::PlayClick();
        _timeSpinner->UpdateSliderScale(SliderScale(unit));
    });
    _clock->NowChanged.Connect(*this, [this] { OnNowChanged(); });
    _clock->DateChanged.Connect(*this, [this] { _timePicker->JD = _clock->JD(); });

    // The controls take the flag as it is, whether or not the clock had it already.
    const bool wasNow = _clock->Now();
    SetNow(States::IsNow());
    if (Now() == wasNow)
        OnNowChanged();
    if (!Now())
        SetJD(States::LoadJD());
}

void TimeManager::OnNowChanged() {
    NowChanged.Raise();
    _timePicker->SetNowOpened(!Now());
    if (!Now())
        _timeSpinner->UpdateSliderScale(SliderScale(SelectedTimeUnit()));
}

std::pair<double, bool> TimeManager::GetLastStep() const {
    const SimulationClock::Step step = _clock->LastStep();
    return {step.rate, step.atLimit};
}

void TimeManager::SetJDPerSec(double jdPerSec, int unit) {
    _timeSpinner->setJDPerSec(jdPerSec, SliderScale(unit));
}

void TimeManager::OnTimePickerButtonClick(const std::string& id) {
    Audio::PlayClick();
    Metrics::Analytics::LogEvent("Button", "TimeMachine", id == "now" ? "Now" : "Clock");
    if (id == "now")
        SetNow(true);
}

} // namespace Orvane::Skyloom
