/// Where names go on the screen: which of a crowd of captions or labels to keep, how to keep one inside the screen,
/// and how large to write it. All in pixels.
#pragma once

#include "engine/base/geometry.h"

#include <optional>
#include <span>
#include <vector>

namespace Orvane::Skyloom::CaptionLayout {

struct Candidate {
    Engine::Rect box;
    /// The more important are kept first.
    float importance = 0;
};

/// Whether each candidate is kept: in order of importance (the earlier first among equals), one that overlaps no
/// candidate already kept and no obstacle.
std::vector<bool> Thin(std::span<const Candidate> candidates, std::span<const Engine::Rect> obstacles = {});

/// The same, keeping its buffers from one call to the next, so that thinning in every frame allocates nothing once
/// they have grown.
class Thinner {
public:
    /// Valid until the next call.
    const std::vector<bool>& Thin(std::span<const Candidate> candidates, std::span<const Engine::Rect> obstacles = {});

private:
    std::vector<std::size_t> _order;
    std::vector<bool> _kept;
    std::vector<Engine::Rect> _taken;
};

/// The box moved the shortest way to lie within `screen`; none when it is larger than the screen.
std::optional<Engine::Rect> KeepInside(Engine::Rect box, Engine::Rect screen);

/// What to multiply a text `height` pixels high by to bring it within [low, high].
float ReadableScale(float height, float low, float high);

} // namespace Orvane::Skyloom::CaptionLayout
