/*
 * Joins the spinner and the picker to the simulation clock and passes changes between them.
 * Gestures on the strip arrive through the IValueProvider methods and go on to the clock, while
 * the clock's events bring the date and the real-time flag back to the picker. Init sets the
 * handles that the other methods use without a check, so it has to run first. A limit can be met
 * by a gesture or by the clock's own run, and both ways end in NoteLimit.
 */
#include "interface/time_machine/time_manager.h"

#include "astronomy/time/astro_date.h"
#include "astronomy/time/time_utils.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "core/state/states.h"
#include "platform/analytics/analytics.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"

#include <fmt/core.h>

#include <algorithm>

using Orvane::Interface::TimePicker;

namespace Orvane::Skyloom {
namespace {

constexpr float STRIP_UNITS_PER_TIME_UNIT = 10;
// In the order of TimePicker::UNITS. The year and month are nominal: 32 days a month, and twelve
// of those, 384 days, a year.
constexpr std::array<float, TimePicker::UNITS.size()> TIME_UNITS_PER_DAY{1.0f / 384, 1.0f / 32, 1, 24, 1440};

// For the minute this is -10 * 1440 = -14400 strip units a day, so dragging the strip up by 10
// units adds 10 / 14400 of a day, one minute.
float SliderScale(int unit) {
    return -STRIP_UNITS_PER_TIME_UNIT * TIME_UNITS_PER_DAY.at(std::size_t(unit));
}

} // namespace

TimeManager::TimeManager(SolarSystem& scene) : _scene(&scene) {}

void TimeManager::Init(TimePicker& picker, Interface::OriginalSpinner& spinner) {
    _clock = SimulationClock::Current();
    _timePicker = &picker;
    _timeSpinner = &spinner;
    // The clock must be set before this, and this before the scale, because UpdateSliderScale
    // reads and writes the speed through the provider.
    spinner.valueProvider = Engine::Handle(this);
    spinner.UpdateSliderScale(SliderScale(TimePicker::MINUTE));
    spinner.OnChanged.Replace(*this, [this] { SetNow(false); });
    picker.OnButtonClick.Replace(*this, [this](TimePicker&, const std::string& id) { OnTimePickerButtonClick(id); });
    picker.OnModeChanged.Replace(*this, [this](TimePicker&, int unit) {
        Audio::PlayClick();
        // The clock keeps its rate and the strip changes speed: from hour to minute the scale
        // grows from -240 to -14400, so the strip runs 60 times as fast.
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

// The spring's steps come here too, with the value unchanged, so NoteLimit may be called in many
// frames running.
bool TimeManager::UpdateValue(double newValue) {
    const bool atLimit = _clock->ClampJD(newValue);
    if (atLimit)
        NoteLimit();
    return atLimit;
}

void TimeManager::Update() {
    // Covers the clock's own run. The flag is cleared only strictly between the limits, so a clock
    // resting on one does not repeat the message.
    if (const SimulationClock::Step step = _clock->LastStep(); step.atLimit && step.rate != 0)
        NoteLimit();
    else if (JD() > MinJD() && JD() < MaxJD())
        _limitNoted = false;
}

void TimeManager::NoteLimit() {
    SolarSystem* scene = _scene && _scene->IsLive() ? _scene.Get() : nullptr;
    // The scene is tested first, so without a live one the flag stays clear and the message can
    // still come later.
    if (!scene || std::exchange(_limitNoted, true))
        return;
    const bool atEnd = JD() >= MaxJD();
    const double limit = atEnd ? MaxJD() : MinJD();
    // The date as the picker's fields read it.
    const Astronomy::AstroDate date(limit + Astronomy::AstroDate::secsToDays(0.001), TimeUtils::LocalZoneHour(limit));
    // For example "2024 03 07".
    const std::string shown = fmt::format("{} {:02} {:02}", TimePicker::format_year(date.year), date.month, date.day);
    // Only a body whose orbit is known for a span has limits of its own; the others have the model's.
    const Planet* body = scene->SelectedPlanet();
    const bool ownLimit = body && limit != (atEnd ? LATEST_JD : EARLIEST_JD);
    std::string text = Localization::Localize(ownLimit ? (atEnd ? "CLOCK_BODY_LAST_DATE" : "CLOCK_BODY_FIRST_DATE")
                                                       : (atEnd ? "CLOCK_LAST_DATE" : "CLOCK_FIRST_DATE"));
    // Replaces the first occurrence only; a text without the token stays as it is.
    const auto put = [&text](std::string_view token, const std::string& value) {
        if (const std::size_t at = text.find(token); at != std::string::npos)
            text.replace(at, token.size(), value);
    };
    put("%DATE%", shown);
    if (ownLimit)
        put("%BODY%", body->Title());
    scene->Hint().ShowText(text);
}

std::pair<double, bool> TimeManager::GetLastStep() const {
    const SimulationClock::Step step = _clock->LastStep();
    return {step.rate, step.atLimit};
}

// The sign is that of saved views: -1/86400 in minutes gives the strip -14400 * -1/86400 = 1/6
// unit a second, which the spinner writes to the clock as +1/86400. The picker's selected tab is
// not changed.
void TimeManager::SetJDPerSec(double jdPerSec, int unit) {
    _timeSpinner->setJDPerSec(jdPerSec, SliderScale(unit));
}

// Opening and closing the row is left to the picker, which does it after raising this event.
void TimeManager::OnTimePickerButtonClick(const std::string& id) {
    Audio::PlayClick();
    Metrics::Analytics::LogEvent("Button", "TimeMachine", id == "now" ? "Now" : "Clock");
    if (id == "now")
        SetNow(true);
}

} // namespace Orvane::Skyloom
