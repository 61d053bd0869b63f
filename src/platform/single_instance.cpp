/*
 * Keeps one running copy per user through a Unix stream socket. claimSingleInstance holds an
 * exclusive flock on a lock file while it either connects to a listening copy and writes a
 * one-line request, or binds a new non-blocking listener. processPendingRequests drains the
 * waiting connections. For each one it checks the peer's uid, reads one short line, maps it to a
 * request and calls the handler. The listener records the inode of the socket file it bound, so
 * its destructor removes the file only if it is still that one.
 */
#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace postvane {
namespace {

constexpr const char* kSocketName = "postvane.socket";
constexpr std::size_t kLongestRequest = 32;
// Each poll in readRequestLine waits at most this long, and the wait starts again for every byte.
constexpr int kRequestWaitMilliseconds = 200;

const char* requestLine(InstanceRequest request) {
    return request == InstanceRequest::Close ? "CLOSE\n" : "ACTIVATE\n";
}

std::optional<InstanceRequest> parseRequest(const std::string& line) {
    if (line == "ACTIVATE")
        return InstanceRequest::Activate;
    if (line == "CLOSE")
        return InstanceRequest::Close;
    return std::nullopt;
}

std::optional<sockaddr_un> socketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path plus its NUL, so an empty path, or one of sizeof sun_path bytes
    // or more, is refused.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool writeAll(int descriptor, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        // MSG_NOSIGNAL makes a peer that has gone away give an error instead of raising SIGPIPE.
        const ssize_t written = ::send(descriptor, text, left, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        pollfd waiting{descriptor, POLLOUT, 0};
        // When the non-blocking socket is full, this waits up to 200 ms for room and tries again.
        // If send returns 0, or fails any other way, the write is given up.
        if (written < 0 && errno == EAGAIN && ::poll(&waiting, 1, kRequestWaitMilliseconds) > 0)
            continue;
        if (written <= 0)
            return false;
        text += written;
        left -= std::size_t(written);
    }
    return true;
}

// SO_PEERCRED reports the uid of the connecting process. Connections from any other user produce
// no request.
bool peerIsThisUser(int connection) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::getuid();
}

// One line from a fresh connection, waiting briefly; "" when none arrives.
std::string readRequestLine(int connection) {
    std::string line;
    char byte = 0;
    // Reads one byte at a time so that nothing after the newline is taken. For "ACTIVATE\n" it
    // returns "ACTIVATE". Thirty-two bytes with no newline, a time-out, or an end or error before
    // the newline all give "".
    while (line.size() < kLongestRequest) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, kRequestWaitMilliseconds) <= 0)
            return {};
        const ssize_t got = ::recv(connection, &byte, 1, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0 || byte == '\n')
            return got <= 0 ? std::string() : line;
        line += byte;
    }
    return {};
}

// Connects to the running copy and sends `line` (nothing when null).
bool connectToRunningCopy(const std::string& socketPath, const char* line);

// lstat looks at the link or socket file itself. A missing path gives 0.
unsigned long inodeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (unsigned long)info.st_ino : 0;
}

} // namespace

InstanceListener::InstanceListener(int descriptor, std::string path, unsigned long inode,
                                   InstanceRequestHandler onRequest)
    : m_descriptor(descriptor), m_path(std::move(path)), m_inode(inode),
      m_onRequest(std::move(onRequest)) {}

InstanceListener::InstanceListener(InstanceListener&& other) noexcept
    : m_descriptor(other.m_descriptor), m_path(std::move(other.m_path)), m_inode(other.m_inode),
      m_onRequest(std::move(other.m_onRequest)) {
    // The moved-from listener keeps -1, so its destructor neither closes the socket nor unlinks
    // the file.
    other.m_descriptor = -1;
}

InstanceListener& InstanceListener::operator=(InstanceListener&& other) noexcept {
    // Swapping hands this object's old socket and path to `other`, whose destructor then releases
    // them.
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_path, other.m_path);
    std::swap(m_inode, other.m_inode);
    std::swap(m_onRequest, other.m_onRequest);
    return *this;
}

// Closes first, then unlinks only when the file at m_path still has the inode recorded at listen.
InstanceListener::~InstanceListener() {
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    // A copy started after us may have replaced a socket it took for stale.
    if (inodeOf(m_path) == m_inode)
        ::unlink(m_path.c_str());
}

std::optional<InstanceListener> InstanceListener::listen(const std::string& socketPath,
                                                         InstanceRequestHandler onRequest) {
    const auto address = socketAddress(socketPath);
    if (!address)
        return std::nullopt;
    // With a non-blocking socket, accept4 in processPendingRequests fails with EAGAIN instead of
    // waiting when nothing is queued.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return std::nullopt;
    ::unlink(socketPath.c_str());
    // A leftover file at the path would make bind fail, so it was unlinked above. The mask 077
    // makes bind create the socket file with no group or other access, and it is restored straight
    // after.
    const mode_t oldMask = ::umask(077);
    const bool bound =
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(descriptor, 8) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    // The inode is taken after bind created the file, for the ownership check in the destructor.
    return InstanceListener(descriptor, socketPath, inodeOf(socketPath), std::move(onRequest));
}

void InstanceListener::processPendingRequests() {
    for (;;) {
        // Loops until accept4 fails, normally with EAGAIN once the queue is empty. Only EINTR is
        // retried.
        const int connection = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        const auto request =
            peerIsThisUser(connection) ? parseRequest(readRequestLine(connection)) : std::nullopt;
        ::close(connection);
        // The handler runs after the connection is closed. Unknown lines and the empty probes from
        // isCopyRunning are dropped.
        if (request && m_onRequest)
            m_onRequest(*request);
    }
}

std::string instanceSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is absolute and private. Otherwise, for uid 1000,
    // the socket is /tmp/postvane-1000/postvane.socket.
    if (runtime && runtime[0] == '/' && ensurePrivateFolder(runtime))
        return std::string(runtime) + "/" + kSocketName;
    const std::string fallback = "/tmp/postvane-" + std::to_string(::getuid());
    if (ensurePrivateFolder(fallback))
        return fallback + "/" + kSocketName;
    return {};
}

bool ensurePrivateFolder(const std::string& path) {
    // An existing path is accepted here and then checked. lstat does not follow a link, so a link
    // fails S_ISDIR. A folder with mode 0755 is refused rather than changed.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool sendToRunningCopy(const std::string& socketPath, InstanceRequest request) {
    return connectToRunningCopy(socketPath, requestLine(request));
}

bool isCopyRunning(const std::string& socketPath) {
    return connectToRunningCopy(socketPath, nullptr);
}

bool waitForRunningCopyToEnd(const std::string& socketPath, int timeoutMilliseconds) {
    // With a time-out of 250 the copy is checked with 0, 100, 200 and 300 ms waited, and the
    // function gives false at 300.
    for (int waited = 0; isCopyRunning(socketPath); waited += 100) {
        if (waited >= timeoutMilliseconds)
            return false;
        ::usleep(100 * 1000);
    }
    return true;
}

namespace {

bool connectToRunningCopy(const std::string& socketPath, const char* line) {
    const auto address = socketAddress(socketPath);
    if (!address)
        return false;
    // Non-blocking, so that a copy that hangs cannot hang this one.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    const int connected =
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    // A full backlog still means that a copy is running.
    const bool running = connected == 0 || errno == EAGAIN;
    // The line is written only when connect succeeded at once. A full backlog counts as running
    // with nothing sent, and a failed write does not change the answer.
    if (connected == 0 && line)
        writeAll(descriptor, line);
    ::close(descriptor);
    return running;
}

} // namespace

InstanceClaim claimSingleInstance(const std::string& socketPath, InstanceRequest requestIfRunning,
                                  InstanceRequestHandler onRequest) {
    InstanceClaim claim;
    // An empty or too-long path gives Unavailable before any lock file is made.
    if (!socketAddress(socketPath))
        return claim;
    const std::string lockPath = socketPath + ".lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return claim;
    // Blocks while another starting copy holds the lock; only EINTR is retried.
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    // The check and the bind both happen under the lock, so a copy that starts at the same time
    // finds this listener. Closing the lock releases the flock, and the listener outlives it.
    if (sendToRunningCopy(socketPath, requestIfRunning)) {
        claim.outcome = ClaimOutcome::HandedOver;
    } else {
        claim.listener = InstanceListener::listen(socketPath, std::move(onRequest));
        if (claim.listener)
            claim.outcome = ClaimOutcome::Listening;
    }
    ::close(lock);
    return claim;
}

} // namespace postvane
