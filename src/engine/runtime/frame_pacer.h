/// Decides when the picture is at rest. While nothing comes from the user, no routine waits for the next frame and
/// the picture keeps still, frames are drawn only a few times a second; an event or a moving picture brings the full
/// rate back at once.
#pragma once

#include "engine/resources/image.h"

#include <functional>
#include <vector>

namespace Engine {

class FramePacer {
public:
    /// How often the picture is compared with the one before while frames come at the full rate.
    static constexpr double CHECK_SECONDS = 0.25;
    /// The comparisons that decide whether the picture rests. It rests when none of them shows a large change and
    /// at most one shows a small one, such as a label that pops up; anything that moves on shows in two of them.
    static constexpr int WINDOW = 3;
    /// The comparisons that decide whether a resting picture moves again: more than half of them must show a small
    /// change. Two markers that each creep by a pixel in the same second are not yet a picture that moves, and
    /// anything that does move still wakes it within a few frames.
    static constexpr int RESTING_WINDOW = 6;
    /// The longest time between two frames at rest.
    static constexpr double RESTING_INTERVAL = 1.0 / 3;
    /// A channel that moves by no more than this is the same: the drift of a body at the true rate of time.
    static constexpr int TOLERANCE = 8;
    /// Up to this share of the pixels may change without the picture moving: the markers of satellites and bodies
    /// that creep across the screen at the true rate of time, a pixel every few seconds, which frames drawn a few
    /// times a second show as smoothly.
    static constexpr double DRIFT_SHARE = 0.0005;
    /// A change of more than this share of the pixels is large.
    static constexpr double LARGE_SHARE = 0.002;

    enum class Change { None, Small, Large };

    /// After each frame, at `now` in seconds. `busy`: the user did something or a routine waits for a frame.
    /// `read` puts the colours just drawn into the picture it is given, and answers false without a picture; it is
    /// called only when a comparison is due. The pictures are used again, since reads come several times a second.
    void AfterFrame(double now, bool busy, const std::function<bool(Image&)>& read);

    bool Resting() const { return _resting; }

    static Change Compare(const Image& a, const Image& b);

private:
    void Wake();

    /// The picture compared with the next one, and the memory that the next one is read into.
    Image _kept, _read;
    bool _hasKept = false;
    /// The latest comparisons, the newest last.
    std::vector<Change> _recent;
    double _lastCheck = -1e9;
    bool _resting = false;
};

} // namespace Engine
