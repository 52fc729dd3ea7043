/*
 * Sends one probe from the constructor and looks for its answer in IsDone, which polls with no
 * waiting time and so can be called repeatedly. Both kinds of probe use the one socket, and
 * `_isEcho` decides how its readiness is read.
 */
#include "engine/net/ping.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr std::uint16_t DNS_PORT = 53;
constexpr int SOCKET_FLAGS = SOCK_NONBLOCK | SOCK_CLOEXEC;

} // namespace

Ping::Ping(const std::string& address) {
    sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(DNS_PORT)};
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
        return;
    _socket = socket(AF_INET, SOCK_DGRAM | SOCKET_FLAGS, IPPROTO_ICMP);
    _isEcho = _socket >= 0;
    if (!_isEcho)
        _socket = socket(AF_INET, SOCK_STREAM | SOCKET_FLAGS, 0);

    // A non-blocking TCP connect normally reports EINPROGRESS, which is no failure. `errno` is
    // read before close, which may change it.
    if (connect(_socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) {
        _answered = errno == ECONNREFUSED;
        close(_socket);
        _socket = -1;
    } else if (_isEcho) {
        // The kernel fills in the identifier and the checksum.
        const icmphdr echo{.type = ICMP_ECHO};
        send(_socket, &echo, sizeof echo, 0);
    }
}

Ping::~Ping() {
    if (_socket >= 0)
        close(_socket);
}

bool Ping::IsDone() {
    // An echo is answered by data to read; a connection attempt that has finished shows as
    // writable.
    pollfd state{.fd = _socket, .events = short(_isEcho ? POLLIN : POLLOUT)};
    if (_answered || _socket < 0 || poll(&state, 1, 0) <= 0)
        return _answered;
    if (_isEcho) {
        icmphdr reply{};
        // Another kind of ICMP message is consumed, and a later call looks again.
        _answered = recv(_socket, &reply, sizeof reply, 0) > 0 && reply.type == ICMP_ECHOREPLY;
    } else {
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(_socket, SOL_SOCKET, SO_ERROR, &error, &size);
        _answered = error == ECONNREFUSED || !(state.revents & (POLLERR | POLLHUP));
    }
    return _answered;
}

} // namespace Engine
