/// The time machine's face. Closed, it is a clock that shows the simulated time; opened, a row of the local date's
/// fields, of which the selected one is the spinner's unit, and a button that returns to the present.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "ui/controls/tab_control.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

class TimePicker final : public Control {
public:
    /// The tabs, in the order in which units are numbered.
    static constexpr std::array<std::string_view, 5> UNITS{"year", "month", "day", "hour", "minute"};
    static constexpr int YEAR = 0, MONTH = 1, DAY = 2, HOUR = 3, MINUTE = 4;

    /// The moment shown, a UTC Julian date.
    double JD = 0;
    /// With the button's name, "now" or "clock".
    Event<TimePicker&, const std::string&> OnButtonClick;
    /// Only when the user chooses a unit.
    Event<TimePicker&, int> OnModeChanged;

    /// Both read where the animation is heading.
    bool Opened() const { return _openAnimation.target == 1; }
    void SetOpened(bool opened) { Animate(_openAnimation, opened, ANIMATION_SECONDS); }
    void OpenImmediately(bool opened) { Animate(_openAnimation, opened, 0); }
    bool NowOpened() const { return _nowAnimation.target == 1; }
    void SetNowOpened(bool opened) { Animate(_nowAnimation, opened, ANIMATION_SECONDS); }

    int GetSelectedMode() const;
    /// A number that is no unit selects the minute.
    void SetSelectedMode(int mode);

    static std::string date_int(int number);
    /// `year` is astronomical.
    static std::string format_year(int year);

private:
    static constexpr float ANIMATION_SECONDS = 0.5f;

    static void Animate(MathLib::AnimatedFloat& animation, bool opened, float seconds);

    void OnCreate() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnLayout() override;

    void UpdateTime();
    void UpdateState();
    /// Rebuilds a field's text only for a new number.
    void Show(int unit, int number);

    Handle<Button> _now, _clock;
    Handle<SceneObject> _hourArrow, _minuteArrow;
    Handle<TabControl> _switcher;
    Handle<CheckBox> _year;
    Handle<SpriteText> _am;
    std::array<Handle<SpriteText>, UNITS.size()> _texts;
    std::array<std::optional<int>, UNITS.size()> _shown;
    MathLib::AnimatedFloat _nowAnimation, _openAnimation;
    bool _amPm = false;
    float _spaceForBC = 0;
};

} // namespace Orvane::Interface
