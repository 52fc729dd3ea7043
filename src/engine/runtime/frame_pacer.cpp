#include "engine/runtime/frame_pacer.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

void FramePacer::AfterFrame(double now, bool busy, const std::function<std::optional<Image>()>& read) {
    if (busy) {
        Wake();
        return;
    }
    if (!_resting && now - _lastCheck < CHECK_SECONDS)
        return;
    _lastCheck = now;
    std::optional<Image> picture = read();
    // Each picture against the one before, so that a slow drift, such as the turn of a globe at the true rate of
    // time, never adds up to a change.
    const Change change = !picture || !_kept ? Change::Large : Compare(*picture, *_kept);
    _kept = std::move(picture);
    if (change == Change::Large) {
        Wake();
        return;
    }
    _recent.push_back(change);
    if (_recent.size() > std::size_t(WINDOW))
        _recent.erase(_recent.begin());
    _resting = _recent.size() == std::size_t(WINDOW) && std::ranges::count(_recent, Change::Small) <= 1;
}

void FramePacer::Wake() {
    _resting = false;
    _recent.clear();
}

FramePacer::Change FramePacer::Compare(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return Change::Large;
    const auto large = std::size_t(LARGE_SHARE * double(a.pixels.size()));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        if (std::abs(p.r - q.r) > TOLERANCE || std::abs(p.g - q.g) > TOLERANCE || std::abs(p.b - q.b) > TOLERANCE)
            if (++changed > large)
                return Change::Large;
    }
    return changed > std::size_t(DRIFT_SHARE * double(a.pixels.size())) ? Change::Small : Change::None;
}

} // namespace Engine
