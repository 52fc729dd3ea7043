/// Asks whether a machine is there, without blocking. It sends an ICMP echo; where the system forbids that to
/// ordinary users it knocks at the DNS port instead, and a refusal is as good an answer as a welcome.
#pragma once

#include <string>

namespace Engine {

class Ping {
public:
    /// Anything but an IPv4 address in dotted form is never answered.
    explicit Ping(const std::string& address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    bool IsDone();

private:
    int _socket = -1;
    bool _isEcho = true;
    bool _answered = false;
};

} // namespace Engine
