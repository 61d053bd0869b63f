// tcp_client: a blocking TCP client connection with time-outs (IPv4 and IPv6).
//
//   TcpConnection::open(host, port, timeoutMs)
//                        resolves the host (getaddrinfo) and connects, trying each
//                        address until one answers within the time-out; nullopt on
//                        failure (unknown host, refused, time-out)
//   sendAll(bytes)       false when the peer is gone, a send fails or nothing could
//                        be sent for the time-out (a peer that stops reading)
//   waitReadable(ms)     true when data (or the end of the stream) is waiting
//   receiveSome(max)     what is waiting, at most `max` bytes; "" at the end of the
//                        stream or on an error (then isOpen() turns false)
//   localIpv4()          dotted local address of the connection, "" when not IPv4
//   nativeHandle()       the socket, for a layer (TLS) that runs over it; -1 when closed
//   close()              closes; also done by the destructor
// A connection is owned by one thread at a time. Not copyable, movable.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr int kDefaultNetworkTimeoutMs = 60000;

class TcpConnection {
public:
    static std::optional<TcpConnection> open(const std::string& host, int port,
                                             int timeoutMs = kDefaultNetworkTimeoutMs);
    TcpConnection(TcpConnection&& other) noexcept;
    TcpConnection& operator=(TcpConnection&& other) noexcept;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;
    ~TcpConnection();

    [[nodiscard]] bool sendAll(std::string_view bytes);
    bool waitReadable(int timeoutMs);
    std::string receiveSome(std::size_t maximum = 65536);
    std::string localIpv4() const;
    bool isOpen() const { return m_socket >= 0; }
    int nativeHandle() const { return m_socket; }
    void close();

private:
    explicit TcpConnection(int socket) : m_socket(socket) {}
    int m_socket = -1;
};

} // namespace postvane
