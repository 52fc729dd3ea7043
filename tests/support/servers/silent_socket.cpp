/*
 * Listens on a loopback port the kernel picks and leaves connections in the backlog, where the
 * kernel completes them unaided, until Accept counts and closes them.
 */
#include "support/servers/silent_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

SilentSocket::SilentSocket() : _socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_EQ(bind(_socket, generic, length), 0);
    EXPECT_EQ(listen(_socket, 64), 0);
    EXPECT_EQ(getsockname(_socket, generic, &length), 0);
    _port = ntohs(address.sin_port);
}

SilentSocket::~SilentSocket() {
    close(_socket);
}

int SilentSocket::Accept() const {
    int count = 0;
    // The socket does not block, so an empty backlog makes accept fail and ends the loop; three
    // waiting clients give 3, and a second call 0.
    for (int client; (client = accept(_socket, nullptr, nullptr)) >= 0; ++count)
        close(client);
    return count;
}

} // namespace Testing
