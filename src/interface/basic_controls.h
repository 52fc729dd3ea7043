/// What floats over the scene while no panel is open: the menu and search buttons, the selected body's label and the
/// time machine. They fade in and out together.
#pragma once

#include "interface/time_machine/original_spinner.h"
#include "interface/time_machine/time_picker.h"
#include "ui/controls/dynamic_label.h"

namespace Orvane::Skyloom {

class BasicControls {
public:
    static void RegisterTemplates();

    /// Makes the controls inside the screen's safe area.
    void Create(Interface::Control& safeZone);
    /// Once a frame.
    void Update(bool shown);
    /// Skips the fade in, for a tap that was made on them while they were coming back.
    void ShowAtOnce();
    /// Whether a point, in pixels from the bottom left, lies on one of them.
    bool Covers(Engine::Vector2 position) const;
    float Alpha() const { return menuButton->alpha; }
    /// Fading in, and not yet taking touches.
    bool ComingBack() const { return _shown && !menuButton->MouseControl(); }

    Engine::Handle<Interface::Button> menuButton, searchButton;
    Engine::Handle<Interface::DynamicLabel> dynamicLabel;
    Engine::Handle<Interface::TimePicker> timePicker;
    Engine::Handle<Interface::OriginalSpinner> timeSpinner;

private:
    void MakeRoomForPicker() const;

    Engine::Handle<Interface::Control> _safeZone;
    bool _shown = true;
};

} // namespace Orvane::Skyloom
