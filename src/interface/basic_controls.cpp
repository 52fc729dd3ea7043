/*
 * Makes the floating controls inside the safe zone and moves them a step per frame towards shown
 * or hidden. RegisterTemplates must run before Create, which makes the buttons by template name,
 * and Create before the other instance methods, which use its handles unchecked. Update fades four
 * controls together and slides the spinner sideways, then MakeRoomForPicker places the picker and
 * the menu button.
 */
#include "interface/basic_controls.h"

#include "core/utils/scene_utils.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "interface/time_machine/time_machine_templates.h"
#include "mathlib/numeric/math_ex.h"
#include "ui/templates/toolkit_templates.h"

#include <algorithm>

using namespace Engine;
using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

constexpr const char* MENU_BUTTON = "Prefabs/Interface/Buttons/MenuButton";
constexpr const char* SEARCH_BUTTON = "Prefabs/Interface/Buttons/SearchButton";
/// Of a whole fade, and of the spinner's slide.
constexpr float FADE_SECONDS = 0.5f;
constexpr float GAP = 8;

} // namespace

void BasicControls::RegisterTemplates() {
    Scene::RegisterTemplate(MENU_BUTTON, [](SceneObject& root) {
        DressIconButton(Attach<Button>(root).Left(MARGIN).Top(MARGIN), "Icons/Menu", ButtonLook::Glass);
    });
    Scene::RegisterTemplate(SEARCH_BUTTON, [](SceneObject& root) {
        DressIconButton(Attach<Button>(root).Left(MARGIN).Bottom(MARGIN), "Icons/Search", ButtonLook::Glass);
    });
    RegisterTimeMachineTemplates();
}

void BasicControls::Create(Control& safeZone) {
    _safeZone = &safeZone;
    SceneObject* parent = &safeZone.Object();
    searchButton = &Utils::CreateComponent<Button>(SEARCH_BUTTON, parent);
    dynamicLabel = &Utils::CreateComponent<DynamicLabel>(Templates::DYNAMIC_LABEL, parent);
    dynamicLabel->Object().SetName("BottomDynamicButton");
    menuButton = &Utils::CreateComponent<Button>(MENU_BUTTON, parent);
    timeSpinner = &Utils::CreateComponent<OriginalSpinner>(TIME_SPINNER_TEMPLATE, parent);
    timePicker = &Utils::CreateComponent<TimePicker>(TIME_PICKER_TEMPLATE, parent);
}

void BasicControls::Update(bool shown) {
    _shown = shown;
    // The share of a whole fade that this frame covers: at 60 frames a second about 0.033, so 30
    // frames in all.
    const float step = Time::DeltaTime() / FADE_SECONDS;
    for (Control* control : std::initializer_list<Control*>{menuButton, searchButton, timePicker, dynamicLabel}) {
        MathLib::MathEx::go_to(control->alpha, shown ? 1.0f : 0.0f, step);
        // Touches count only from above half alpha; ComingBack relies on this to tell a fade in
        // that is not far enough yet.
        control->SetMouseControl(control->alpha > 0.5f);
        control->SetActive(control->alpha > 0);
    }
    // A third of the screen's width in design units: 1080 pixels at a scale of 3 give 120.
    dynamicLabel->CaptionLimit = float(Screen::Width()) / _safeZone->PixelScale() / 3;

    // The spinner runs the clock, so it leaves the screen but is never switched off.
    const float travel = timeSpinner->DesignSize.x + _safeZone->BorderMax.x;
    // The step grows with the distance, so the slide takes as long as a fade whatever the
    // spinner's width.
    MathLib::MathEx::go_to(timeSpinner->BorderMax.x, shown && timePicker->Opened() ? 0 : -travel, travel * step);
    MakeRoomForPicker();
}

// The spinner is left out and still slides in by Update. The wanted state is not changed either,
// so Update(false) would fade the controls out again.
void BasicControls::ShowAtOnce() {
    for (Control* control : std::initializer_list<Control*>{menuButton, searchButton, timePicker, dynamicLabel}) {
        control->alpha = 1;
        control->SetMouseControl(true);
        control->SetActive(true);
    }
}

// Alpha is not looked at, so a control that is still faint also counts. The spinner does not.
bool BasicControls::Covers(Vector2 position) const {
    return std::ranges::any_of(
        std::initializer_list<const Control*>{menuButton, searchButton, timePicker, dynamicLabel},
        [&](const Control* control) { return control->ScreenRect().Contains(position); });
}

// On a phone held upright the open picker needs the whole width: it gives up its margin and pushes the menu button
// down a row.
void BasicControls::MakeRoomForPicker() const {
    const float spare = _safeZone->GetSize(true).x - timePicker->DesignSize.x;
    // Before the safe zone has a width there is no real spare room to judge by, so nothing is
    // moved.
    if (_safeZone->size.x == 0)
        return;
    // The spare width is split between both sides: 10 spare units give a margin of about 5, and a
    // negative spare gives 0.
    timePicker->BorderMax.x = timePicker->WholePixel(Mathf::Clamp(spare / 2, 0, MARGIN));
    const bool inTheWay = spare < 2 * MARGIN + TOUCH_SIZE + (timePicker->Opened() ? GAP : 0);
    constexpr float ROW = TOUCH_SIZE + GAP, PUSH_SECONDS = 0.1f;
    // The speed is set so that a whole row takes a tenth of a second.
    MathLib::MathEx::go_to(menuButton->BorderMax.y, MARGIN + (inTheWay ? ROW : 0),
                           ROW * Time::DeltaTime() / PUSH_SECONDS);
}

} // namespace Orvane::Skyloom
