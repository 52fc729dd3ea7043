/// The present, first and last value of a transition that its owner interpolates itself.
#pragma once

namespace Orvane::MathLib {

template <class T>
struct AnimatedValue {
    T Current{};
    T Start{};
    T End{};
    /// A note for the owner: interpolate the logarithm.
    bool IsLogarithmic = false;

    void StartAnimation(T target) {
        Start = Current;
        End = target;
    }
    /// Neither form touches End.
    void Restart(T value) { Current = Start = value; }
    void Restart() { Start = Current; }

    /// Another name for Current, not for End.
    T Target() const { return Current; }
    void SetTarget(T value) { Current = value; }
};

} // namespace Orvane::MathLib
