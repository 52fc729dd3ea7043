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

    SetNow(States::IsNow());
    if (!_now)
        SetJD(States::LoadJD());
}

void TimeManager::Update() {
    SetNow(States::IsNow());
}

void TimeManager::SetJD(double jd) {
    _timePicker->JD = _jd = jd;
}

bool TimeManager::ClampJD(double jd) {
    SetJD(std::max(MinJD(), std::min(jd, MaxJD())));
    return jd <= MinJD() || jd >= MaxJD();
}

void TimeManager::SetDateLimits(double minDate, double maxDate) {
    _minValidDate = minDate;
    _maxValidDate = maxDate;
    ClampJD(_jd);
}

void TimeManager::SetNow(bool now) {
    _now = now;
    NowChanged.Raise();
    if (now)
        SetJD(TimeUtils::GetNowJD());
    States::SetIsNow(now);
    _timePicker->SetNowOpened(!now);
    _timeSpinner->TurnNowMode(now);
    if (!now)
        _timeSpinner->UpdateSliderScale(SliderScale(SelectedTimeUnit()));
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
