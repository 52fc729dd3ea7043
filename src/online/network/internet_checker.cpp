/*
 * Each frame either counts towards the next check or watches the running ping, and the presence of
 * `_ping` tells which. StartCheck begins a ping; EndCheck clears it and raises the event on
 * success.
 */
#include "online/network/internet_checker.h"

#include "engine/scene/time.h"

namespace Orvane::Network {

Engine::NetworkReachability Reachability::NetworkReachability() {
    return Engine::Host::Current().system->Reachability();
}

bool InternetChecker::InternetAvailable() {
    return Reachability::NetworkReachability() != Engine::NetworkReachability::NotReachable;
}

void InternetChecker::Update() {
    _lastTimeCheck += Engine::Time::DeltaTime();
    if (!_ping && _lastTimeCheck > TIME_LIMIT)
        StartCheck();
    if (!_ping)
        return;
    const bool answered = _ping->IsDone();
    if (answered || Engine::Time::Now() - _pingStartTime >= WAITING_TIME)
        EndCheck(answered);
}

void InternetChecker::OnPause(bool paused) {
    if (!paused)
        ForceCheck();
}

void InternetChecker::StartCheck() {
    const std::string pingAddress = Engine::Host::Current().settings.Text("servers.ping");
    const bool isThisMachine = pingAddress.starts_with("127.");
    // An address on this machine needs no network. A return here leaves the counter past its
    // limit, so the check is tried again in the next frame until the system reports a network.
    if (!isThisMachine && !InternetAvailable())
        return;
    if (pingAddress.empty()) {
        EndCheck(true);
        return;
    }
    _ping.emplace(pingAddress);
    _pingStartTime = Engine::Time::Now();
}

void InternetChecker::EndCheck(bool answered) {
    // The state is reset before the event, so a handler that calls ForceCheck keeps its effect.
    _lastTimeCheck = 0;
    _ping.reset();
    if (answered)
        InternetAvailableAction.Raise();
}

} // namespace Orvane::Network
