/// Tells a pinch from a twist from two fingers sliding together.
#pragma once

#include "ui/control.h"

namespace Orvane::Skyloom {

enum class MoveType { Zoom, Swirl, Move2 };

struct TwoFingerGesture {
    /// None when the fingers did nothing recognisable.
    std::optional<MoveType> type;
    /// Pixels by which the fingers parted.
    float spread = 0;
    /// Radians, anticlockwise.
    float twist = 0;

    static TwoFingerGesture Classify(const Interface::FingerPair& positions, const Interface::FingerPair& deltas);
};

/// After a gesture of one type, shuts the others out for a moment, so that a pinch does not flicker into a twist.
class GestureLock {
public:
    bool Allows(MoveType type) const;
    void Accept(MoveType type);
    double SecondsSinceLast() const;

private:
    std::optional<MoveType> _type;
    double _time = -1;
};

} // namespace Orvane::Skyloom
