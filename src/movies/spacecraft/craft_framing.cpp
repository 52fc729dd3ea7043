#include "movies/spacecraft/craft_framing.h"

#include "engine/base/mathf.h"
#include "engine/base/quaternion.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {

float DistanceToHoldWhole(std::span<const Vector3> extent, Vector3 toCamera, Vector3 up, const FrameWindow& window) {
    if (extent.empty() || window.width <= 0 || window.height <= 0)
        return 0;
    const Vector3 back = toCamera.Normalized();
    Vector3 upright = up - back * Vector3::Dot(up, back);
    if (upright.SqrMagnitude() < 1e-12f)
        upright = std::abs(back.y) < 0.9f ? Vector3::Up() - back * back.y : Vector3{1, 0, 0} - back * back.x;
    upright = upright.Normalized();
    const Vector3 across = Vector3::Cross(upright, back);
    // The tangents of the clear part's edges, seen from the camera: a point at depth z and height y is inside the
    // top edge while y <= z * topTan.
    const float vertical = std::tan(window.fieldOfView / 2 * Mathf::DEG_TO_RAD);
    const float horizontal = vertical * window.width / window.height;
    const float sideTan = horizontal * std::max(0.05f, 1 - 2 * window.side / window.width);
    const float topTan = vertical * std::max(0.05f, 1 - 2 * window.top / window.height);
    const float bottomTan = vertical * std::max(0.05f, 1 - 2 * window.bottom / window.height);
    float least = 0;
    for (const Vector3 point : extent) {
        // The camera stands at `back * d`: the point's depth in front of it is d - toward.
        const float toward = Vector3::Dot(point, back), x = Vector3::Dot(point, across),
                    y = Vector3::Dot(point, upright);
        least = std::max({least, toward + std::abs(x) / sideTan, toward + y / topTan, toward - y / bottomTan});
    }
    return least;
}

Vector3 StartDirectionForWindow(std::span<const Vector3> extent, Vector3 toCamera, Vector3 up,
                                const FrameWindow& window, float mostDegrees) {
    if (window.height <= window.width || extent.empty() || up.SqrMagnitude() < 1e-12f)
        return toCamera;
    // In steps of a few degrees; a turn must bring the camera nearer by more than it moves from the scene's own view,
    // a percent for each five degrees, so that a craft seen about as well from either side keeps its view.
    constexpr float STEP = 2.5f, COST_PER_DEGREE = 0.002f;
    Vector3 best = toCamera;
    float bestCost = DistanceToHoldWhole(extent, toCamera, up, window);
    for (float turn = -mostDegrees; turn <= mostDegrees + 1e-3f; turn += STEP) {
        const Vector3 turned = Quaternion::AngleAxis(turn, up.Normalized()) * toCamera;
        const float cost = DistanceToHoldWhole(extent, turned, up, window) * (1 + COST_PER_DEGREE * std::abs(turn));
        if (cost < bestCost) {
            bestCost = cost;
            best = turned;
        }
    }
    return best;
}

FrameWindow SceneFrameWindow(float width, float height, float fieldOfView, float pixelScale) {
    // The close button and the title stand 16 pixels in from the edges and are 44 and 40 high.
    return {.width = width,
            .height = height,
            .fieldOfView = fieldOfView,
            .side = 20 * pixelScale,
            .top = 76 * pixelScale,
            .bottom = 72 * pixelScale};
}

} // namespace Orvane::Skyloom::Spacecraft
