/// The machine's real clocks.
#pragma once

#include "engine/host/clock.h"

#include <thread>

namespace Desktop {

// Seconds counts from an arbitrary start and is untouched by changes to the system's time, so only
// differences between two readings mean anything; UtcNow can jump.
class SystemClock final : public Engine::Clock {
public:
    double Seconds() const override { return Duration(std::chrono::steady_clock::now().time_since_epoch()).count(); }
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
    void Sleep(double seconds) override { std::this_thread::sleep_for(Duration(seconds)); }

private:
    using Duration = std::chrono::duration<double>;
};

} // namespace Desktop
