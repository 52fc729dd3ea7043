#include "scene/core/camera/controls_clearance.h"

#include "engine/graphics/camera.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// A disc this small on screen is drawn as a marker, whose caption the thinning keeps off the controls.
constexpr float SMALLEST_PIXELS = 6;
/// Kept between a disc and a control.
constexpr float MARGIN_PIXELS = 6;
constexpr float STEP_DEGREES = 3;

bool Overlaps(Vector2 centre, float radius, const Rect& rect) {
    const float dx = std::max({rect.x - centre.x, 0.0f, centre.x - rect.XMax()});
    const float dy = std::max({rect.y - centre.y, 0.0f, centre.y - rect.YMax()});
    return dx * dx + dy * dy < radius * radius;
}

/// Whether, with the camera turned by `degrees` round the target, some disc lies under a control. Turning the camera
/// one way about the vertical through the target shows the scene as turning the points the other way.
bool AnyCovered(const Camera& camera, Vector3 target, std::span<const ScreenDisc> discs, std::span<const Rect> controls,
                float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, Vector3::Up());
    const Rect screen = camera.PixelRect();
    const Vector3 right = camera.Object().Right();
    for (const ScreenDisc& disc : discs) {
        const Vector3 centre = target + turn * (disc.centre - target);
        const Vector3 onScreen = camera.WorldToScreenPoint(centre);
        if (onScreen.z <= 0)
            continue;
        const float radius = (camera.WorldToScreenPoint(centre + right * disc.radius).XY() - onScreen.XY()).Magnitude();
        if (radius < SMALLEST_PIXELS)
            continue;
        // A panel slid off the screen covers nothing.
        const auto under = [&](const Rect& rect) {
            return screen.Overlaps(rect) && Overlaps(onScreen.XY(), radius + MARGIN_PIXELS, rect);
        };
        if (std::ranges::any_of(controls, under))
            return true;
    }
    return false;
}

} // namespace

float TurnClearOfControls(const Camera& camera, Vector3 target, std::span<const ScreenDisc> discs,
                          std::span<const Rect> controls, float most) {
    if (!AnyCovered(camera, target, discs, controls, 0))
        return 0;
    const float mostDegrees = most * Mathf::RAD_TO_DEG;
    for (float degrees = STEP_DEGREES; degrees <= mostDegrees; degrees += STEP_DEGREES)
        for (const float turn : {degrees, -degrees})
            if (!AnyCovered(camera, target, discs, controls, turn))
                return turn * Mathf::DEG_TO_RAD;
    return 0;
}

} // namespace Orvane::Skyloom
