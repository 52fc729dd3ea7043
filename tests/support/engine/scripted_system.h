/// A machine whose facts, locale and posture a test sets by hand.
#pragma once

#include "engine/host/screen_rotation.h"
#include "engine/host/system_info.h"

namespace Testing {

// Answers the engine's questions about the machine from public fields, so what a test assigns
// shows at the next call. Facts returns a reference to the field itself, and a caller that keeps
// it sees later changes too.
class ScriptedSystemInfo final : public Engine::SystemInfo {
public:
    const Engine::SystemFacts& Facts() const override { return facts; }
    std::string Locale() const override { return locale; }
    bool Is24HourFormat() const override { return is24HourFormat; }
    Engine::NetworkReachability Reachability() const override { return reachability; }

    Engine::SystemFacts facts{.androidApiLevel = 28, .operatingSystem = "Test OS", .model = "Test device"};
    std::string locale = "en_US";
    bool is24HourFormat = true;
    Engine::NetworkReachability reachability = Engine::NetworkReachability::ViaLocalAreaNetwork;
};

class ScriptedRotation final : public Engine::ScreenRotation {
public:
    std::optional<Engine::ScreenOrientation> DeviceOrientation() const override { return held; }
    bool IsAutorotateOn() const override { return autorotate; }

    // Empty until a test sets it, so DeviceOrientation reports no orientation at first.
    std::optional<Engine::ScreenOrientation> held;
    bool autorotate = true;
};

} // namespace Testing
