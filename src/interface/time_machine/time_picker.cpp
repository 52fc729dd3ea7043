/*
 * Shows a Julian date as clock hands and, when opened, as a row of local date fields. The owner
 * writes JD and listens to the events; the picker reads JD again in each update. There the date
 * comes first, then the animations, then the widths, because the widths depend on both. OnLayout
 * then fades the parts according to the width the row really has.
 */
#include "interface/time_machine/time_picker.h"

#include "astronomy/time/astro_date.h"
#include "astronomy/time/time_utils.h"
#include "core/device/device.h"
#include "core/localization/localization.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <fmt/core.h>

using namespace Engine;
using Orvane::Astronomy::AstroDate;

namespace Orvane::Interface {
namespace {

/// A Julian date is good to some tens of microseconds, so a whole minute may be stored as just short of itself.
constexpr double ROUNDING_ALLOWANCE = AstroDate::secsToDays(0.001);
/// From here back the era makes the year too long for its tab.
constexpr int LONG_YEARS = -99;

} // namespace

// Compares the target, not the current value, so repeated calls do not restart a running
// animation. A reversal starts from where the animation stands, without a jump.
void TimePicker::Animate(MathLib::AnimatedFloat& animation, bool opened, float seconds) {
    if ((animation.target == 1) != opened)
        animation.StartAnimation(opened ? 1 : 0, animation.Current(), MathLib::Curve::Linear, seconds);
}

int TimePicker::GetSelectedMode() const {
    // If no unit matches, find gives index 5, which min brings down to MINUTE.
    return std::min(int(std::ranges::find(UNITS, _switcher->Selected) - UNITS.begin()), MINUTE);
}

void TimePicker::SetSelectedMode(int mode) {
    _switcher->SelectElement(UNITS[std::size_t(mode >= YEAR && mode <= MINUTE ? mode : MINUTE)]);
}

std::string TimePicker::date_int(int number) {
    return fmt::format("{:02}", number);
}

std::string TimePicker::format_year(int year) {
    // Year 0 reads as 1 BC and -99 as 100 BC. From 100 on the number stands alone.
    if (year < 1)
        return std::to_string(1 - year) + Localization::Localize("BC");
    return std::to_string(year) + (year > 99 ? "" : Localization::Localize("AD"));
}

void TimePicker::OnCreate() {
    _now = GetChild<Button>("now");
    _clock = GetChild<Button>("clock");
    _hourArrow = Object().Find("clock/hourArrow");
    _minuteArrow = Object().Find("clock/minuteArrow");
    _switcher = GetChild<TabControl>("switcher");
    _year = GetChild<CheckBox>("switcher/year");
    _am = GetChild<SpriteText>("switcher/am");
    for (std::size_t unit = 0; unit < UNITS.size(); ++unit)
        _texts[unit] = GetChild<SpriteText>(fmt::format("switcher/{}/text", UNITS[unit]));

    for (Button* button : {_now, _clock}) {
        // Both buttons share the row's two backgrounds, so pressing either one lights the whole
        // row.
        button->SetButtonStates(Object().Find("normal"), Object().Find("pressed"));
        button->OnButtonClick.Connect(*this, [this](Button& sender) {
            // Raised before the row toggles, so a listener still sees the old Opened().
            OnButtonClick.Raise(*this, sender.Object().Name());
            if (&sender == _clock)
                SetOpened(!Opened());
            // The fields are filled only while opened, so this gives a row that has just been
            // opened its numbers at once.
            UpdateTime();
        });
    }
    // Selected before the handler is connected, so this first choice does not raise OnModeChanged.
    SetSelectedMode(MINUTE);
    _switcher->OnElementSelected.Connect(
        *this, [this](TabControl&, CheckBox&) { OnModeChanged.Raise(*this, GetSelectedMode()); });
    _amPm = Device::Is12HourFormat();
}

// The user may have changed the 12-hour setting while the app was paused.
void TimePicker::OnPause(bool paused) {
    if (!paused)
        _amPm = Device::Is12HourFormat();
}

void TimePicker::Update() {
    UpdateTime();
    _nowAnimation.Update(Time::DeltaTime());
    _openAnimation.Update(Time::DeltaTime());
    UpdateState();
}

void TimePicker::UpdateTime() {
    const AstroDate date(JD + ROUNDING_ALLOWANCE, TimeUtils::LocalZoneHour(JD));
    // Both hands move in whole steps: 15:45 turns them by -450 degrees, the same as -90, and by
    // -270.
    _hourArrow->SetLocalEulerAngles({0, 0, -30 * float(date.hour)});
    _minuteArrow->SetLocalEulerAngles({0, 0, -6 * float(date.minute)});
    if (!Opened())
        return;

    Show(YEAR, date.year);
    Show(MONTH, date.month);
    Show(DAY, date.day);
    // Maps 0 to 12, 12 to 12 and 13 to 1.
    Show(HOUR, _amPm ? (date.hour + 11) % 12 + 1 : date.hour);
    Show(MINUTE, date.minute);
    _am->SetText(date.hour < 12 ? "AM" : "PM");

    // The year tab grows to the left: an initial width of 60 becomes 90 with its edge at -30.
    // UpdateState moves the switcher right by the same amount to make room.
    _spaceForBC = date.year <= LONG_YEARS ? _year->InitialSize.x / 2 : 0;
    _year->DesignSize.x = _year->InitialSize.x + _spaceForBC;
    _year->BorderMin.x = -_spaceForBC;
}

void TimePicker::Show(int unit, int number) {
    // The stored number starts empty, which differs from any number, so the first call always
    // writes the text.
    if (std::exchange(_shown[std::size_t(unit)], number) != number)
        _texts[std::size_t(unit)]->SetText(unit == YEAR ? format_year(number) : date_int(number));
}

void TimePicker::UpdateState() {
    const float now = _nowAnimation.Current();
    _now->DesignSize.x = now * DesignSize.y;
    // Keeps the button centred as it grows: at a height of 48 and halfway, it is 24 wide and
    // starts at 12.
    _now->BorderMin.x = (1 - now) * DesignSize.y / 2;
    _am->SetActive(_amPm);

    const float right = _switcher->BorderMax.x;
    // With a right border of 50 and a design height of 36, the fields start at 14 without the Now
    // button and at 50 with it.
    _switcher->BorderMin.x = WholePixel(_spaceForBC + right - (1 - now) * _switcher->DesignSize.y);
    const float openWidth = _switcher->GetSufficientSize(true, true).x + _switcher->BorderMin.x + right;
    DesignSize.x = WholePixel(Mathf::Lerp(_clock->DesignSize.x, openWidth, _openAnimation.Current()));
}

// Each part fades in as the widening row makes room for it.
void TimePicker::OnLayout() {
    // A layout may come before OnCreate has found the children.
    if (!_switcher)
        return;
    const float width = GetSize(true).x;
    const float besideClock = width - _clock->DesignSize.x;
    _now->SetActive(besideClock > 0 && _now->DesignSize.x > 0);
    // The second factor stays 0 for the first half of the animation, so the button appears only
    // once it has some width; at 0.75 it is 0.5.
    _now->alpha = Mathf::Clamp01(besideClock / DesignSize.y) * Mathf::Clamp01(2 * _nowAnimation.Current() - 1);

    const float room = width - _switcher->BorderMin.x - _switcher->BorderMax.x;
    // A field that starts at 100 and is 48 wide is half visible when the room is 124. The AM/PM
    // label is a child too and fades in the same way.
    for (const SceneObject* child : _switcher->Object().Children())
        if (Control* field = Of(child))
            field->alpha = Mathf::Clamp01((room - field->BorderMin.x) / field->DesignSize.x);
}

} // namespace Orvane::Interface
