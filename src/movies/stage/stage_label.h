/// A label that a stage writes among its bodies, and the size it is drawn at on a window of any shape. An upright
/// window shows the whole 16:9 frame across its width, and so the stage's words smaller by as much as the window is
/// taller than wide: they grow by as much, up to a half again, so that a phone held upright reads them at a glance,
/// while the labels that a stage sets close together round a globe stay apart and inside the window. A landscape
/// window, however narrow, draws them at the author's size.
#pragma once

#include "engine/scene/component.h"
#include "movies/stage/stage_lens.h"

#include <algorithm>

namespace Orvane::Skyloom::Movies {

class StageLabel final : public Engine::Component {
public:
    /// The most that a label grows by: more would make movie 6's names of the circles round its globe overlap.
    static constexpr float MOST_GROWTH = 1.5f;

    /// The character size that the stage gives the label, as drawn on a landscape window.
    float authoredSize = 0;
    /// How many times as much as the stage's other labels this one grows: a small name that must read on a phone held
    /// upright takes more than 1, and still keeps its authored size on a landscape window.
    float growthShare = 1;

    /// How much larger than authored the stage's words are drawn on a window of `width` by `height` pixels.
    /// A camera that keeps only the `upright` share of the 16:9 width in an upright window draws its picture, and
    /// the words in it, larger by as much: they grow that much less.
    static float Growth(int width, int height, float upright = 1) {
        if (width <= 0 || height <= 0)
            return 1;
        const float kept = StageLens::KeptWidth(float(width) / float(height), std::clamp(upright, 0.05f, 1.0f));
        return std::clamp(float(height) / float(width) * kept, 1.0f, MOST_GROWTH);
    }

    /// How much larger than authored this label is drawn where the stage's words grow by `growth`.
    float GrowthOn(float growth) const { return 1 + (growth - 1) * growthShare; }
};

} // namespace Orvane::Skyloom::Movies
