/// The host's time. Nothing else reads the system's clocks for what the user sees, so tests can fix it.
#pragma once

#include <chrono>

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds from an arbitrary start; never runs backwards.
    virtual double Seconds() const = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    virtual void Sleep(double seconds) = 0;
};

} // namespace Engine
