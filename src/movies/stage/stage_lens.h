/// The field of view that a stage's clip gives one of its cameras over time, and the one that a window of another shape
/// needs to show the same picture. Stages are drawn for a 16:9 screen: a wider window shows more at the sides, a
/// narrower or upright one more above and below, and none crops what the author framed. A camera whose clip leaves
/// its field of view alone has none, and takes the player's own rule.
///
/// A window taller than wide that shows the whole 16:9 width draws the picture as a small band across its middle. A
/// camera can say how much of that width, about the middle, must stay in view there (`upright`, a share of the width,
/// from the stage file or its clip): the tall window then shows that part as large as its width allows, and more sky
/// above and below. A landscape window, however narrow, keeps the whole 16:9 frame.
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
    /// Whether the clip drives the field of view; one that does not keeps the player's rule for it.
    bool animatesFov = true;
    /// The share of the 16:9 width, about the middle, that a window taller than wide keeps in view.
    float upright = 1;

    /// The share of the 16:9 width that a window of `aspect` (width over height) must hold: all of it unless the
    /// window is taller than wide, and the camera's `upright` share from a 9:16 window on; in between it eases from the
    /// one to the other, so that a window made taller or wider never jumps in its framing.
    static float KeptWidth(float aspect, float upright) {
        if (!(upright > 0))
            return 1;
        return 1 + (std::min(upright, 1.0f) - 1) * TallShare(aspect);
    }

    /// How far a window of `aspect` (width over height) has gone from square to upright: 0 for a square or wider
    /// window, 1 from 9:16 on, eased in between. What a stage changes for a tall window, it changes by this much.
    static float TallShare(float aspect) {
        if (!(aspect > 0 && aspect < 1))
            return 0;
        return std::clamp((1 / aspect - 1) / (REFERENCE_ASPECT - 1), 0.0f, 1.0f);
    }

    /// The vertical field of view, in degrees, that holds the 16:9 frame of `designVertical` on a screen of `aspect`
    /// (width over height): its whole height, and its whole width, or on an upright window the `upright` share of it.
    static float Framed(float designVertical, float aspect, float upright = 1) {
        if (!(aspect > 0))
            return designVertical;
        constexpr float DEGREE = 3.14159265358979f / 180;
        const float halfWidth = KeptWidth(aspect, upright) * REFERENCE_ASPECT * std::tan(designVertical * DEGREE / 2);
        return std::max(designVertical, 2 * std::atan(halfWidth / aspect) / DEGREE);
    }
};

} // namespace Orvane::Skyloom::Movies
