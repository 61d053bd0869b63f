/*
 * Tests the TCP client against a loopback listener in the same process. One test echoes bytes
 * through a peer thread and checks that the end of the stream closes the connection. One checks
 * that open refuses bad hosts and ports. Two check that waiting to read and sending each end at
 * the time-out given to open. A Listener gives each test a listening port, and peer threads are
 * joined before the Listener is destroyed.
 */
#include "platform/tcp_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using postvane::TcpConnection;

namespace {

// A listening socket on 127.0.0.1 with a kernel-chosen port.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        // fd stays -1 until socket succeeds, and port is kept in host byte order.
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // sin_port is left zero so bind lets the kernel choose a free port; getsockname reads it
        // back below.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    // Destroying the listener closes the port, which FailsCleanlyForBadTargets uses to get a port
    // nobody listens on.
    ~Listener() { ::close(fd); }
};

} // namespace

TEST(TcpClient, ExchangesBytesAndReportsTheLocalAddress) {
    Listener listener;
    std::thread peer([&] {
        // The peer sends back whatever its one recv got, then closes, which gives the client its
        // end of stream.
        const int client = ::accept(listener.fd, nullptr, nullptr);
        char buffer[16] = {};
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        ::send(client, buffer, std::size_t(got), 0);
        ::close(client);
    });
    auto connection = TcpConnection::open("127.0.0.1", listener.port, 2000);
    ASSERT_TRUE(connection.has_value());
    EXPECT_EQ(connection->localIpv4(), "127.0.0.1");
    ASSERT_TRUE(connection->sendAll("ping"));
    ASSERT_TRUE(connection->waitReadable(2000));
    EXPECT_EQ(connection->receiveSome(), "ping");
    // Joining first makes sure the peer has closed before the end of the stream is checked.
    peer.join();
    // The peer closed: the end of the stream closes our side too.
    ASSERT_TRUE(connection->waitReadable(2000));
    // Readable with no bytes is the end of the stream; after it the connection reports closed and
    // refuses to send.
    EXPECT_EQ(connection->receiveSome(), "");
    EXPECT_FALSE(connection->isOpen());
    EXPECT_FALSE(connection->sendAll("x"));
}

TEST(TcpClient, FailsCleanlyForBadTargets) {
    int closedPort;
    {
        Listener listener;
        closedPort = listener.port;
    }
    EXPECT_FALSE(TcpConnection::open("127.0.0.1", closedPort, 1000).has_value());
    // A name under .invalid does not resolve, so this fails at lookup rather than at connect.
    EXPECT_FALSE(TcpConnection::open("no-such-host.invalid", 25, 1000).has_value());
    EXPECT_FALSE(TcpConnection::open("", 25, 1000).has_value());
    // Ports 0 and 70000 lie outside 1..65535, so open refuses both.
    EXPECT_FALSE(TcpConnection::open("127.0.0.1", 0, 1000).has_value());
    EXPECT_FALSE(TcpConnection::open("127.0.0.1", 70000, 1000).has_value());
}

TEST(TcpClient, WaitingForASilentPeerEndsAtTheTimeOut) {
    Listener listener;
    // The listener never accepts, but the kernel completes the handshake into its backlog, so open
    // succeeds.
    auto connection = TcpConnection::open("localhost", listener.port, 2000);
    ASSERT_TRUE(connection.has_value());
    // Nothing is ever sent, so the wait ends false at its time-out and the connection stays open.
    EXPECT_FALSE(connection->waitReadable(50));
    EXPECT_TRUE(connection->isOpen());
}

TEST(TcpClient, SendingToAPeerThatStopsReadingEndsAtTheTimeOut) {
    Listener listener;
    std::mutex lock;
    std::condition_variable changed;
    bool sendEnded = false;
    bool guardFired = false;
    // The peer takes the connection and never reads. Should the send still be
    // blocked long after its time-out, the peer hangs up so the test can end.
    std::thread peer([&] {
        const int client = ::accept(listener.fd, nullptr, nullptr);
        std::unique_lock guard(lock);
        // wait_for with a predicate returns false only when the 60 seconds pass without sendEnded,
        // which then sets guardFired.
        guardFired = !changed.wait_for(guard, std::chrono::seconds(60), [&] { return sendEnded; });
        ::close(client);
    });
    // The 200 given to open is the time-out that sendAll is expected to keep.
    auto connection = TcpConnection::open("127.0.0.1", listener.port, 200);
    ASSERT_TRUE(connection.has_value());
    // Far more than the socket buffers of both sides hold.
    EXPECT_FALSE(connection->sendAll(std::string(64 * 1024 * 1024, 'x')));
    {
        // The flag is set under the lock so the peer's predicate cannot miss it between its check
        // and its wait.
        std::lock_guard guard(lock);
        sendEnded = true;
    }
    changed.notify_one();
    peer.join();
    // guardFired means the send was ended by the peer's close, not by the client's time-out.
    EXPECT_FALSE(guardFired) << "the send waited for the peer instead of ending at its time-out";
}
