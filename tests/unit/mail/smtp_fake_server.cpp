/*
 * Provides a scripted SMTP server for tests that runs on the loopback interface. The constructor
 * binds a free port and starts a thread. That thread accepts one client and then walks the script
 * in order: it sends bytes, consumes CR LF lines from the shared receive buffer, sleeps, or
 * closes. Once the script ends, it keeps draining input until the client closes or stays quiet for
 * kPeerWaitMs. The test thread reads m_received only through receivedBytes or receivedLines, and
 * both join the server thread first, so the buffer has stopped changing before it is read. The
 * destructor also joins before it closes any descriptor.
 */
#include "smtp_fake_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace postvane::smtptest {
namespace {

// Port 0 comes from the zeroed sin_port, so the kernel picks a free port and getsockname reads it
// back into port. Any failing step closes the socket and returns -1, leaving port unchanged.
int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Returns false on a time-out as well as on a poll error, so callers treat both as "nothing came".
bool readable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

// MSG_NOSIGNAL makes a write to a peer that has already closed fail with an error instead of
// raising SIGPIPE. The loop stops at the first error or zero-byte result and does not report it,
// since the test compares what was received afterwards.
void sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += std::size_t(count);
    }
}

} // namespace

ScriptStep send(std::string bytes) {
    return {ScriptStep::Kind::Send, std::move(bytes)};
}
ScriptStep readLine() {
    return {ScriptStep::Kind::ReadLine, {}};
}
ScriptStep reply(std::string bytes) {
    return {ScriptStep::Kind::Reply, std::move(bytes)};
}
ScriptStep readData() {
    return {ScriptStep::Kind::ReadData, {}};
}
ScriptStep pause(int milliseconds) {
    return {ScriptStep::Kind::Pause, {}, milliseconds};
}
ScriptStep closeConnection() {
    return {ScriptStep::Kind::Close, {}};
}

// The listener and m_port are set before the thread starts, so port() and address() are valid as
// soon as the constructor returns.
FakeSmtpServer::FakeSmtpServer(std::vector<ScriptStep> script) {
    m_listener = listenOnLoopback(m_port);
    m_thread =
        std::thread([this, script = std::move(script)]() mutable { run(std::move(script)); });
}

// Joining comes first so the script thread has stopped touching m_peer before it is closed. Close
// steps set m_peer to -1, so that socket is never closed twice.
FakeSmtpServer::~FakeSmtpServer() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_peer >= 0)
        ::close(m_peer);
    if (m_listener >= 0)
        ::close(m_listener);
}

// Waits at most kPeerWaitMs for data. A time-out, the client closing (recv returns 0) or an error
// all return false, which ends any read loop.
bool FakeSmtpServer::receiveMore() {
    if (m_peer < 0 || !readable(m_peer, kPeerWaitMs))
        return false;
    char buffer[65536];
    const ssize_t count = ::recv(m_peer, buffer, sizeof buffer, 0);
    if (count <= 0)
        return false;
    m_received.append(buffer, std::size_t(count));
    return true;
}

// m_received keeps every byte, and m_consumed marks how far lines have been handed out. For
// example, with "EHLO a\r\nQU" and m_consumed 0, this yields "EHLO a" and sets m_consumed to 8.
// The next call finds no CR LF after 8 and reads more.
bool FakeSmtpServer::receiveLine(std::string& line) {
    for (;;) {
        const std::size_t end = m_received.find("\r\n", m_consumed);
        if (end != std::string::npos) {
            line = m_received.substr(m_consumed, end - m_consumed);
            m_consumed = end + 2;
            return true;
        }
        if (!receiveMore())
            return false;
    }
}

// If no client connects within kPeerWaitMs the script is skipped entirely, so the received bytes
// stay empty.
void FakeSmtpServer::run(std::vector<ScriptStep> script) {
    if (m_listener < 0 || !readable(m_listener, kPeerWaitMs))
        return;
    m_peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    std::string line;
    for (const ScriptStep& step : script) {
        switch (step.kind) {
        case ScriptStep::Kind::Send:
            sendAll(m_peer, step.bytes);
            break;
        case ScriptStep::Kind::ReadLine:
            receiveLine(line);
            break;
        case ScriptStep::Kind::Reply:
            // The reply goes out only once a command line has arrived, so a silent or closed
            // client never gets an answer ahead of its command.
            if (receiveLine(line))
                sendAll(m_peer, step.bytes);
            break;
        case ScriptStep::Kind::ReadData:
            // Content lines are discarded up to the line that is exactly ".", so a dot-stuffed
            // line such as "..hidden" does not end the read.
            while (receiveLine(line) && line != ".") {
            }
            break;
        case ScriptStep::Kind::Pause:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            break;
        case ScriptStep::Kind::Close:
            ::shutdown(m_peer, SHUT_RDWR);
            ::close(m_peer);
            // Marking the socket closed keeps the destructor from closing it again. Returning
            // skips the final drain.
            m_peer = -1;
            return;
        }
    }
    // Captures anything the client sends after the last step, such as a command with no reply
    // step, until the client closes or kPeerWaitMs passes.
    while (receiveMore()) {
    }
}

// Joining here blocks until the script and drain are over, which makes m_received final. The
// result includes lines already consumed by script steps.
std::string FakeSmtpServer::receivedBytes() {
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

// Splits on CR LF, and any bytes after the last CR LF become a final line. For example,
// "A\r\n\r\nB" gives {"A", "", "B"}, and no bytes give an empty vector.
std::vector<std::string> FakeSmtpServer::receivedLines() {
    const std::string bytes = receivedBytes();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
         end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

// Binds a free loopback port and closes it again, so connecting there is refused. Returns 0 if no
// socket could be made.
int closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace postvane::smtptest
