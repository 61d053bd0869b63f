/*
 * A blocking TCP client. open resolves the host with getaddrinfo and tries each address through
 * connectWithin. That function connects in non-blocking mode under the time-out, then restores
 * blocking mode and sets TCP_NODELAY and a send time-out. TcpConnection owns the descriptor, and
 * -1 means closed; receiveSome closes on end of stream or error, so isOpen reports it. pollFor
 * bounds both the connect and waitReadable.
 */
#include "platform/tcp_client.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace postvane {
namespace {

// Waits until `socket` has the events, retrying interrupted polls without
// stretching the time-out. Returns the revents, 0 on time-out, -1 on error.
int pollFor(int socket, short events, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so after an EINTR at 1200 ms of a 5000 ms wait, the next poll
    // gets 3800.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd entry{socket, events, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Clamped at 0, so a passed deadline gives a poll that returns at once, never poll's -1
        // that waits without end.
        const int result = ::poll(&entry, 1, int(std::max<long long>(0, left.count())));
        // revents can hold POLLERR or POLLHUP, which callers also count as ready.
        if (result > 0)
            return entry.revents;
        if (result == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

// Non-blocking connect bounded by the time-out; the socket is left blocking.
int connectWithin(const addrinfo& address, int timeoutMs) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(fd, address.ai_addr, address.ai_addrlen);
    // When the socket turns writable, the attempt has ended, and SO_ERROR tells whether it
    // succeeded. A time-out, poll error or nonzero SO_ERROR all give -1.
    if (result != 0 && errno == EINPROGRESS) {
        const int events = pollFor(fd, POLLOUT, timeoutMs);
        int error = 0;
        socklen_t length = sizeof error;
        result = (events > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                     ? 0
                     : -1;
    }
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    // Restoring the flags makes later sends and receives block. TCP_NODELAY sends short commands
    // at once instead of holding them back.
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // A peer that stops reading must not block a send for ever.
    const timeval sendTimeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    // 1500 ms becomes 1 s and 500000 µs. No receive time-out is set, so reads are bounded by
    // waitReadable instead.
    return fd;
}

} // namespace

std::optional<TcpConnection> TcpConnection::open(const std::string& host, int port, int timeoutMs) {
    // The port is checked before any name lookup.
    if (host.empty() || port <= 0 || port > 65535)
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // The port goes in as a decimal service string; AF_UNSPEC asks for both IPv4 and IPv6 results.
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return std::nullopt;
    int fd = -1;
    // Stops at the first address that connects. Each attempt gets the full time-out, so three
    // silent addresses can take three times timeoutMs.
    for (addrinfo* address = found; address != nullptr && fd < 0; address = address->ai_next)
        fd = connectWithin(*address, timeoutMs);
    ::freeaddrinfo(found);
    if (fd < 0)
        return std::nullopt;
    return TcpConnection(fd);
}

TcpConnection::TcpConnection(TcpConnection&& other) noexcept : m_socket(other.m_socket) {
    other.m_socket = -1;
}

// The guard keeps self-assignment from closing the socket it is about to keep.
TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        close();
        m_socket = other.m_socket;
        other.m_socket = -1;
    }
    return *this;
}

TcpConnection::~TcpConnection() { close(); }

bool TcpConnection::sendAll(std::string_view bytes) {
    while (!bytes.empty() && m_socket >= 0) {
        // send may write only part of the bytes, so the loop drops what went out and goes on. Any
        // error but EINTR gives false, including a send that times out. Empty input gives true.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(sent));
    }
    return bytes.empty();
}

bool TcpConnection::waitReadable(int timeoutMs) {
    if (m_socket < 0)
        return false;
    // A hangup or error also counts as ready, and the next receiveSome then returns "" and closes.
    const int events = pollFor(m_socket, POLLIN, timeoutMs);
    return events > 0;
}

std::string TcpConnection::receiveSome(std::size_t maximum) {
    if (m_socket < 0 || maximum == 0)
        return {};
    // The buffer is sized to the maximum, then cut down to what recv returned.
    std::string bytes(maximum, '\0');
    for (;;) {
        const ssize_t got = ::recv(m_socket, bytes.data(), maximum, 0);
        if (got > 0) {
            bytes.resize(std::size_t(got));
            return bytes;
        }
        if (got < 0 && errno == EINTR)
            continue;
        close(); // end of stream or error: the connection is no longer usable
        return {};
    }
}

std::string TcpConnection::localIpv4() const {
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    // Gives "" for an IPv6 connection or when getsockname fails.
    if (m_socket < 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.ss_family != AF_INET)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(&local);
    return ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) ? std::string(text) : std::string();
}

// Safe to call again; it does nothing once the socket is -1.
void TcpConnection::close() {
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

} // namespace postvane
