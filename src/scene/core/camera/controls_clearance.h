/// Where the camera can turn so that no body's disc lies under the interface's controls: an orrery framed with a
/// planet behind the clock or the menu button hides the planet and makes the button hard to read.
#pragma once

#include "engine/base/geometry.h"

#include <span>

namespace Engine {
class Camera;
}

namespace Orvane::Skyloom {

struct ScreenDisc {
    Engine::Vector3 centre;
    float radius = 0;
};

/// The smallest turn in radians, of either sign, of the camera about the vertical through `target` (added to the
/// rig's Alpha), after which none of the `discs` overlaps any of the `controls` (rectangles in pixels from the
/// bottom left); 0 when none is in the way now, and when no turn up to `most` clears them all. Discs smaller on
/// screen than a marker are left out.
float TurnClearOfControls(const Engine::Camera& camera, Engine::Vector3 target, std::span<const ScreenDisc> discs,
                          std::span<const Engine::Rect> controls, float most);

} // namespace Orvane::Skyloom
