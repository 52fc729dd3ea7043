/*
 * Builds the control trees of the time picker and the spinner from code, as two templates
 * registered by name. TimePicker::OnCreate later looks up the picker's children by path, such as
 * "switcher/year" or "clock/hourArrow", so the node names here and the paths there must change
 * together. The sizes given to the picker are partly starting values, which TimePicker recomputes
 * in each update. For the spinner, the builder also describes the columns of the strip's texture,
 * from which OriginalSpinner picks what to draw.
 */
#include "interface/time_machine/time_machine_templates.h"

#include "engine/scene/scene.h"
#include "interface/time_machine/original_spinner.h"
#include "interface/time_machine/time_picker.h"
#include "ui/builder.h"

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

// Half the height of a touch row, so the ends of its background become half circles.
constexpr int ROUND = int(TOUCH_SIZE / 2);
constexpr float GAP = 8;
constexpr float YEAR_WIDTH = 60, AM_WIDTH = 24;
/// The strip's texture is six columns of this width, one period high: the shading, four blurs and the sharp strip.
constexpr float COLUMN_WIDTH = TOUCH_SIZE, SHARP_COLUMN = 5;
/// The room at each end of the strip for its arrow and its word.
constexpr float END_HEIGHT = 48;

// The tab takes the unit's bare name, since TimePicker compares the switcher's selection with
// UNITS.
void AddField(Under switcher, std::string_view unit, float left, float width) {
    const Node tab = Add<CheckBox>(switcher, std::string(unit)).FillY().Left(left).Width(width);
    AddBox(tab, "pressed", "Pressed", 8).FillX(1, 1).FillY(3, 3).Hidden();
    const Node off = Add(tab, "off").Fill();
    const Node on = Add(tab, "on").Fill().Hidden();
    AddFrame(AddBox(on, "background", "Selected", 8).FillX(1, 1).FillY(3, 3), "outline", 8, "Selection");
    const std::string caption = "%%unit_" + std::string(unit) + "%%";
    // Both looks carry the same caption at the same place, so selecting a tab changes its colour
    // and moves nothing.
    for (const auto& [look, color] : {std::pair{off, "TextSecondary"}, std::pair{on, "MainInterface"}})
        AddLabel(look, "caption", caption, "FontTiny", color).Bottom(4).Height(14).Centered();
    // Starts empty; TimePicker::Show writes the number.
    AddLabel(tab, "text", "", "FontTitle").FillX(2, 2).Top(4).Height(24).Centered().TabularDigits().ShrinksTo(12);
}

void BuildPicker(SceneObject& root) {
    const Node picker = Attach<TimePicker>(root).Right(MARGIN).Top(MARGIN).Size(TOUCH_SIZE, TOUCH_SIZE).TakesInput();
    AddGlass(picker, "background", ROUND);
    Add(picker, "normal").Fill();
    AddBox(picker, "pressed", "Field", ROUND).Hidden();

    // The width starts at 0 because TimePicker::UpdateState sets it from the animation of the Now
    // button.
    const Node now = Add<Button>(picker, "now").Left(0).Size(0, TOUCH_SIZE).TakesInput();
    AddSprite(now, "disc", "Shapes/Disc36", "Accent");
    AddLabel(now, "text", "%%NOW%%", "FontCaption", "TextOnAccent").CenterX().Width(36).Centered().Font("Medium");

    const Node switcher = Add<TabControl>(picker, "switcher").FillX(0, TOUCH_SIZE + 2).Height(TOUCH_SIZE);
    // Without the Now button, the year must still keep clear of the row's round end.
    switcher->DesignSize.y = TOUCH_SIZE - 12;
    switcher.FillY();
    // Each field starts where the last one ended, so the AM/PM label lands at YEAR_WIDTH plus four
    // times TOUCH_SIZE.
    float left = 0;
    for (const std::string_view unit : TimePicker::UNITS) {
        const float width = unit == "year" ? YEAR_WIDTH : TOUCH_SIZE;
        AddField(switcher, unit, left, width);
        left += width;
    }
    AddLabel(switcher, "am", "", "FontCaption", "TextBody").Left(left).Width(AM_WIDTH).Top(6).Height(24).Centered();

    const Node clock = Add<Button>(picker, "clock").Right(0).Size(TOUCH_SIZE, TOUCH_SIZE).TakesInput();
    AddSprite(clock, "dial", "TimeMachine/Dial");
    AddSprite(clock, "hourArrow", "TimeMachine/HourHand");
    AddSprite(clock, "minuteArrow", "TimeMachine/MinuteHand", "MainInterface");
}

// The negative right inset equals the width, so the control is built just outside its parent's
// right edge.
void BuildSpinner(SceneObject& root) {
    // It reaches to the screen's edge, where a thumb finds it.
    const Node spinner = AttachSprite<OriginalSpinner>(root, "TimeMachine/Strip", "Icon", "Spinner")
                             .FillY(MARGIN + TOUCH_SIZE + GAP, MARGIN)
                             .Right(-(TOUCH_SIZE + MARGIN))
                             .Width(TOUCH_SIZE + MARGIN)
                             .TakesInput();
    // BlurColumn counts from here: its offsets -4 to -1 lead to columns 1 to 4, and column 0 is
    // left for the shading in back_uv.
    spinner->uv_left = SHARP_COLUMN * COLUMN_WIDTH;
    spinner->uv_width = COLUMN_WIDTH;
    spinner->uv_blur_levels = 2;
    spinner->back_uv = {0, 0, COLUMN_WIDTH, spinner->repeat_height};
    // The insets shrink only the drawn strip and leave the ends free for the marks.
    spinner->insetMin = {0, END_HEIGHT};
    spinner->insetMax = {MARGIN, END_HEIGHT};

    AddGlass(spinner, "background", ROUND).FillX(0, MARGIN).Z(1);
    const Node marks = Add(spinner, "marks").FillX(0, MARGIN).FillY();
    AddSprite(marks, "index", "TimeMachine/Index", "MainInterface");
    AddSprite(marks, "up", "Icons/Up", "MainInterface").Top(6);
    AddLabel(marks, "later", "%%FUTURE%%", "FontTiny", "TextSecondary").Top(28).Height(14).Centered();
    AddSprite(marks, "down", "Icons/Down", "MainInterface").Bottom(6);
    AddLabel(marks, "earlier", "%%PAST%%", "FontTiny", "TextSecondary").Bottom(28).Height(14).Centered();
}

} // namespace

void RegisterTimeMachineTemplates() {
    Engine::Scene::RegisterTemplate(TIME_PICKER_TEMPLATE, BuildPicker);
    Engine::Scene::RegisterTemplate(TIME_SPINNER_TEMPLATE, BuildSpinner);
}

} // namespace Orvane::Skyloom
