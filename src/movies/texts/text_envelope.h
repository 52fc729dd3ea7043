/// How a movie text fades in and out on the movie clock.
#pragma once

#include "engine/effects/animation_clip.h"

#include <optional>

namespace Orvane::Skyloom::Movies {

/// The alpha of a text shown from `start` to `end` seconds: 0 at the start, 1 after `show` seconds, 1 until `hide`
/// seconds before the end, 0 at the end, with flat tangents. The span is cut to the clip (0 to `clipLength`), so that a
/// text never lengthens the clock, and a span shorter than both fades shares itself between them. None for a span that
/// lies wholly outside the clip or is empty.
std::optional<Engine::AnimationCurve> TextAlphaCurve(float start, float end, float show, float hide, float clipLength);

} // namespace Orvane::Skyloom::Movies
