/// The back key (Escape) and the menu key as events, and the way in for a remote control's buttons.
#pragma once

#include "engine/base/event.h"

namespace Orvane::Interface::HardwareInputManager {

enum class HardwareButton { Back, Menu, Play, Click };
enum class DPad { Up, Down, Left, Right };

/// Without a handler the back key leaves the application.
Engine::Event<>& BackPressed();
Engine::Event<>& MenuPressed();
Engine::Event<>& ClickPressed();
Engine::Event<>& PlayPressed();
Engine::Event<DPad>& DPadPressed();

/// Once a frame, through InputRoot::Pump. Keys act as they are released.
void PollInput();
/// Unlike the key, an injected Back never leaves the application.
void ExternalClick(HardwareButton button);
void ExternalDPadPress(DPad direction);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeHardwareInputManagerParts();

} // namespace Orvane::Interface::HardwareInputManager
