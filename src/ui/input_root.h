/// The one way in for the toolkit's input. Whatever runs a scene's frame calls Pump: the solar system in the view
/// states in which the user may act, the root of a movie's or a spacecraft scene's overlay, a test's stage. It sits in
/// the toolkit because everything that has controls stands on the toolkit, and nothing below it routes touches.
#pragma once

namespace Orvane::Interface::InputRoot {

/// Once a frame, before the caller lays out its controls: the pointers and the wheel (MouseManager), then the keys
/// (HardwareInputManager), whose hooks run now. A second call in the same frame does nothing. In the first frame of a
/// new scene the gesture of the scene before is dropped, and a finger still down is ignored until it lifts.
void Pump();

} // namespace Orvane::Interface::InputRoot
