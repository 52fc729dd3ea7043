/// The device's vibrator, for a short touch feedback.
#pragma once

namespace Engine {

class Haptics {
public:
    virtual ~Haptics() = default;

    /// The platform's short vibration. Main thread.
    virtual void Vibrate() = 0;
};

} // namespace Engine
