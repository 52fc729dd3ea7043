/// The keys of the keyframe library. Times are seconds; whoever fills a list of keys keeps it in ascending order.
#pragma once

namespace Orvane::Motra {

/// What an envelope does before its first key or after its last.
enum class Behavior {
    CONSTANT,
    /// Extends the end key's slope.
    LINEAR,
    REPEAT,
    /// Repeats, with every other cycle backwards.
    OSCILLATE,
    /// Repeats, each cycle starting at the value where the last one ended.
    OFFSET
};

/// Only Step acts: it holds the value until the next key. The others all follow their angles.
enum class TangentType { Global, Fixed, Linear, Flag, Smooth, Step, Slow, Fast, Clamped, Plateau, StepNext };

template <class K>
struct SimpleKey {
    float Time = 0;
    K Value{};
};

/// Holds the polynomial, in the time since this key, of the segment that follows it.
template <class K>
struct Key {
    float Time = 0;
    K Value{}, Linear{}, Quadratic{}, Cubic{};
};

template <class K>
struct TangentKey {
    float Time = 0;
    K Value{};
    /// Slope angles in degrees.
    K TangentIn{}, TangentOut{};
    TangentType Type = TangentType::Global;
};

} // namespace Orvane::Motra
