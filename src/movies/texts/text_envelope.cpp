#include "movies/texts/text_envelope.h"

#include <algorithm>

namespace Orvane::Skyloom::Movies {

std::optional<Engine::AnimationCurve> TextAlphaCurve(float start, float end, float show, float hide, float clipLength) {
    start = std::clamp(start, 0.0f, clipLength);
    end = std::clamp(end, 0.0f, clipLength);
    if (!(end > start))
        return std::nullopt;
    show = std::max(show, 0.0f);
    hide = std::max(hide, 0.0f);
    Engine::AnimationCurve curve;
    if (show + hide >= end - start) {
        // Too short for both fades: each takes half, and the text is opaque only at its middle.
        curve.keys = {{start, 0}, {(start + end) / 2, 1}, {end, 0}};
        return curve;
    }
    curve.keys = {{start, 0}, {start + show, 1}, {end - hide, 1}, {end, 0}};
    return curve;
}

} // namespace Orvane::Skyloom::Movies
