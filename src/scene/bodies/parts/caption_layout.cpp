/*
 * Chooses captions greedily, and adjusts the place or scale of single ones. Thinner sorts indices
 * by importance, not the candidates themselves, so its flags stay in the caller's order. The free
 * Thin runs a temporary Thinner and returns a copy of its flags.
 */
#include "scene/bodies/parts/caption_layout.h"

#include <algorithm>
#include <numeric>

using Engine::Rect;

namespace Orvane::Skyloom::CaptionLayout {

std::vector<bool> Thin(std::span<const Candidate> candidates, std::span<const Rect> obstacles) {
    return Thinner().Thin(candidates, obstacles);
}

const std::vector<bool>& Thinner::Thin(std::span<const Candidate> candidates, std::span<const Rect> obstacles) {
    _order.resize(candidates.size());
    std::iota(_order.begin(), _order.end(), 0);
    // Stable, and without the buffer that a stable sort takes: the earlier among equals comes first.
    std::ranges::sort(_order, [&](std::size_t a, std::size_t b) {
        return candidates[a].importance != candidates[b].importance
                   ? candidates[a].importance > candidates[b].importance
                   : a < b;
    });
    _kept.assign(candidates.size(), false);
    // Obstacles go in first, so they win over candidates of whatever importance; a rejected box is
    // not added and blocks nothing.
    _taken.assign(obstacles.begin(), obstacles.end());
    for (const std::size_t i : _order) {
        const Rect box = candidates[i].box;
        if (std::ranges::any_of(_taken, [&](Rect other) { return other.Overlaps(box); }))
            continue;
        _kept[i] = true;
        _taken.push_back(box);
    }
    return _kept;
}

std::optional<Rect> KeepInside(Rect box, Rect screen) {
    if (box.width > screen.width || box.height > screen.height)
        return std::nullopt;
    // The size check above keeps each clamp's lower bound from exceeding its upper one.
    box.x = std::clamp(box.x, screen.x, screen.XMax() - box.width);
    box.y = std::clamp(box.y, screen.y, screen.YMax() - box.height);
    return box;
}

float ReadableScale(float height, float low, float high) {
    if (height <= 0)
        return 1;
    // A height of 6 with a low limit of 12 gives 2.
    return std::clamp(height, low, high) / height;
}

} // namespace Orvane::Skyloom::CaptionLayout
