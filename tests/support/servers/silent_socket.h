/// A loopback port that takes every connection into its backlog and never answers: a server that hangs, or a proxy
/// through which any request can be counted.
#pragma once

#include <string>

namespace Testing {

class SilentSocket {
public:
    SilentSocket();
    ~SilentSocket();
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    /// Closes the connections waiting in the backlog, and answers how many there were.
    int Accept() const;

private:
    int _socket;
    int _port = 0;
};

} // namespace Testing
