#include "engine/runtime/frame_pacer.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

void FramePacer::AfterFrame(double now, bool busy, const std::function<bool(Image&)>& read) {
    if (busy) {
        Wake();
        return;
    }
    if (!_resting && now - _lastCheck < CHECK_SECONDS)
        return;
    _lastCheck = now;
    const bool hasPicture = read(_read);
    // Each picture against the one before, so that a slow drift, such as the turn of a globe at the true rate of
    // time, never adds up to a change.
    const Change change = !hasPicture || !_hasKept ? Change::Large : Compare(_read, _kept);
    std::swap(_kept, _read);
    _hasKept = hasPicture;
    if (change == Change::Large) {
        Wake();
        return;
    }
    _recent.push_back(change);
    if (_recent.size() > std::size_t(RESTING_WINDOW))
        _recent.erase(_recent.begin());
    const auto small = [&](int newest) {
        return std::count(_recent.end() - std::min<std::ptrdiff_t>(newest, std::ssize(_recent)), _recent.end(),
                          Change::Small);
    };
    if (_resting)
        _resting = small(RESTING_WINDOW) <= RESTING_WINDOW / 2;
    else
        _resting = _recent.size() >= std::size_t(WINDOW) && small(WINDOW) <= 1;
}

void FramePacer::Wake() {
    _resting = false;
    _recent.clear();
}

FramePacer::Change FramePacer::Compare(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return Change::Large;
    const auto large = std::size_t(LARGE_SHARE * double(a.pixels.size()));
    // Counted without a branch in runs of pixels, which lets the compiler take many pixels at once.
    constexpr std::size_t RUN = 4096;
    std::size_t changed = 0;
    for (std::size_t start = 0; start < a.pixels.size(); start += RUN) {
        const std::size_t end = std::min(a.pixels.size(), start + RUN);
        for (std::size_t i = start; i < end; ++i) {
            const Color32 p = a.pixels[i], q = b.pixels[i];
            changed += std::size_t((std::abs(p.r - q.r) > TOLERANCE) | (std::abs(p.g - q.g) > TOLERANCE) |
                                   (std::abs(p.b - q.b) > TOLERANCE));
        }
        if (changed > large)
            return Change::Large;
    }
    return changed > std::size_t(DRIFT_SHARE * double(a.pixels.size())) ? Change::Small : Change::None;
}

} // namespace Engine
