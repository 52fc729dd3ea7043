#include "scene/bodies/parts/caption_layout.h"

#include <algorithm>
#include <numeric>

using Engine::Rect;

namespace Orvane::Skyloom::CaptionLayout {

std::vector<bool> Thin(std::span<const Candidate> candidates, std::span<const Rect> obstacles) {
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return candidates[i].importance; });
    std::vector<bool> kept(candidates.size(), false);
    std::vector<Rect> taken(obstacles.begin(), obstacles.end());
    for (const std::size_t i : order) {
        const Rect box = candidates[i].box;
        if (std::ranges::any_of(taken, [&](Rect other) { return other.Overlaps(box); }))
            continue;
        kept[i] = true;
        taken.push_back(box);
    }
    return kept;
}

std::optional<Rect> KeepInside(Rect box, Rect screen) {
    if (box.width > screen.width || box.height > screen.height)
        return std::nullopt;
    box.x = std::clamp(box.x, screen.x, screen.XMax() - box.width);
    box.y = std::clamp(box.y, screen.y, screen.YMax() - box.height);
    return box;
}

float ReadableScale(float height, float low, float high) {
    if (height <= 0)
        return 1;
    return std::clamp(height, low, high) / height;
}

} // namespace Orvane::Skyloom::CaptionLayout
