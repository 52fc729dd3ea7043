/// The one way in for the toolkit's input. The toolkit's start (StartToolkit) hands Pump to the runtime, which calls it
/// in every frame of whatever scene is loaded, once its loads are done and before any component's Update: the solar
/// system in every view state, a movie, a spacecraft scene, a test's stage. No scene calls it; a scene only decides
/// which of its own gestures it heeds. It sits in the toolkit because everything that has controls stands on the
/// toolkit, and nothing below it routes touches.
#pragma once

namespace Orvane::Interface::InputRoot {

/// One frame's input: the pointers and the wheel (MouseManager), then the keys (HardwareInputManager), whose hooks run
/// now. A second call in the same frame does nothing. In the first frame of a new scene the gesture of the scene
/// before is dropped, and a finger still down is ignored until it lifts.
void Pump();

/// Makes what this file keeps for a run; the run's list calls it.
void MakeInputRootParts();

} // namespace Orvane::Interface::InputRoot
