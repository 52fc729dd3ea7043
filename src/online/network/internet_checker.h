/// Says once a minute, and when the app comes back, that the internet can be reached: the system reports a network
/// and the address of the setting "servers.ping" answers. Without that setting the system's word is taken.
#pragma once

#include "core/lifecycle/singleton.h"
#include "engine/net/ping.h"

namespace Orvane::Network {

namespace Reachability {
Engine::NetworkReachability NetworkReachability();
}

class InternetChecker final : public Singleton<InternetChecker> {
public:
    /// Seconds between checks, and the wait for an answer.
    static constexpr float TIME_LIMIT = 60, WAITING_TIME = 2;

    /// Asks only the system.
    static bool InternetAvailable();
    /// Checks in the next frame.
    void ForceCheck() { _lastTimeCheck = TIME_LIMIT; }

    Engine::Event<> InternetAvailableAction;

private:
    void Update() override;
    void OnPause(bool paused) override;

    void StartCheck();
    void EndCheck(bool answered);

    /// Seconds since the last check ended.
    float _lastTimeCheck = TIME_LIMIT;
    std::optional<Engine::Ping> _ping;
    double _pingStartTime = 0;
};

} // namespace Orvane::Network
