/*
 * Raises one event per key from two sources: PollInput reads the keyboard, and the External
 * functions pass on injected presses. The accessors return references into a single KeyEvents
 * service, so handlers attached through them are the ones raised here, whichever source the press
 * came from.
 */
#include "ui/hardware_input_manager.h"

#include "core/lifecycle/application_extensions.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"

namespace Orvane::Interface::HardwareInputManager {
namespace {

using namespace Engine;

struct KeyEvents {
    Event<> back, menu, click, play;
    Event<DPad> dPad;
};

KeyEvents& Events() {
    return Application::Service<KeyEvents>();
}

} // namespace

Event<>& BackPressed() {
    return Events().back;
}

Event<>& MenuPressed() {
    return Events().menu;
}

Event<>& ClickPressed() {
    return Events().click;
}

Event<>& PlayPressed() {
    return Events().play;
}

Event<DPad>& DPadPressed() {
    return Events().dPad;
}

void PollInput() {
    if (Input::WasReleased(Key::Escape)) {
        // One handler is enough to keep the application open, whatever it does with the key.
        if (BackPressed().HasHandlers())
            BackPressed().Raise();
        else
            ApplicationExtensions::Quit();
    }
    if (Input::WasReleased(Key::Menu))
        MenuPressed().Raise();
}

void ExternalClick(HardwareButton button) {
    switch (button) {
    case HardwareButton::Back: BackPressed().Raise(); break;
    case HardwareButton::Menu: MenuPressed().Raise(); break;
    case HardwareButton::Play: PlayPressed().Raise(); break;
    // Click lands here, together with a value that the other cases don't name.
    default: ClickPressed().Raise(); break;
    }
}

void ExternalDPadPress(DPad direction) {
    DPadPressed().Raise(direction);
}

void MakeHardwareInputManagerParts() {
    Engine::Application::Make<KeyEvents>();
}

} // namespace Orvane::Interface::HardwareInputManager
