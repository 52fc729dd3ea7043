/// The field of view that a stage's clip gives one of its cameras over time, and the one that a window of another shape
/// needs to show the same picture. Stages are drawn for a 16:9 screen: a wider window shows more at the sides, a
/// narrower or upright one more above and below, and none crops what the author framed. A camera whose clip leaves
/// its field of view alone has none, and takes the player's own rule.
#pragma once

#include "engine/scene/component.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Skyloom::Movies {

class StageLens final : public Engine::Component {
public:
    static constexpr float REFERENCE_ASPECT = 16.0f / 9;

    /// Degrees, vertical, on a 16:9 screen: the clip's at this moment.
    float designFov = 60;

    /// The vertical field of view, in degrees, that holds the whole 16:9 frame of `designVertical` on a screen of
    /// `aspect` (width over height).
    static float Framed(float designVertical, float aspect) {
        if (!(aspect > 0))
            return designVertical;
        constexpr float DEGREE = 3.14159265358979f / 180;
        const float halfWidth = REFERENCE_ASPECT * std::tan(designVertical * DEGREE / 2);
        return std::max(designVertical, 2 * std::atan(halfWidth / aspect) / DEGREE);
    }
};

} // namespace Orvane::Skyloom::Movies
