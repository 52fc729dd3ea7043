/// Turns touches, the mouse, the wheel and the direction pad into gestures, and calls the control they concern.
///
/// It keeps three roles. The current control is the one a gesture began on: it gets begin, end, tap, pressure and
/// two-finger calls. The scrolled control is the current one or its nearest scrollable ancestor: it gets drags, the
/// release and the wheel. The focus control is the last one that a gesture began on or was handed to.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class ClippingPanel;

namespace MouseManager {

/// Once a frame, through InputRoot::Pump.
void PollInput();

/// Ends the gesture under way without a tap, and lets pointers that are held now go unheeded until they are lifted:
/// a press made in the scene before is no gesture in the next.
void CancelGesture();

Control* CurrentControl();
Control* ScrolledControl();
Control* FocusControl();
/// How far a single finger has come from where it began; zero in any other case.
Vector2 Track();
/// Seconds since start-up of the last frame with a touch, a held button, a key or a turn of the wheel.
double LastActivityTime();

void Register(Control& control);
/// The control also gives up its roles.
void Unregister(Control& control);
void UnregisterAll();
void RegisterPanel(ClippingPanel& panel);
void UnregisterPanel(ClippingPanel& panel);

/// The text field that is being typed into, if any. Meanwhile the arrow keys are its own, and drag nothing.
Control* KeyboardOwner();
void SetKeyboardOwner(Control* field);

/// The control that a press at `pos` would find.
Control* ControlAt(Vector2 pos);
void SetFocus(Control* control);

/// What PollInput routes through; they can be called directly to inject a gesture.
void OnBegin(Vector2 pos);
void OnEnd();
void On3dTouch(Vector2 pos, float pressure, float maxPressure);
void OnClick(Vector2 pos, float clickDistance);
void OnMove(Vector2 pos, Vector2 deltaPos, float moveDistance);
void OnMoveRight(Vector2 pos, Vector2 deltaPos);
void OnMove2(const FingerPair& pos, const FingerPair& deltaPos);
void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime);
void OnSlide2(const FingerPair& pos, const FingerPair& speed);
void OnWheel(float wheel);

} // namespace MouseManager
} // namespace Orvane::Interface

namespace Orvane::Interface::MouseManager {

/// Makes what this file keeps for a run; the run's list calls it.
void MakeMouseManagerParts();

} // namespace Orvane::Interface::MouseManager
