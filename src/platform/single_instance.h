// single_instance: one running copy of the program per user, through a local
// (AF_UNIX) stream socket that the running copy listens on.
//
// A request is one line sent over a fresh connection: "ACTIVATE" (come to the
// front) or "CLOSE" (close the main window, used by the uninstall switch). The
// socket is mode 0600 in a folder only the user can enter, and the listener also
// ignores peers of another user; a request is at most a short line.
//
//   instanceSocketPath()
//       $XDG_RUNTIME_DIR/postvane.socket, else /tmp/postvane-<uid>/postvane.socket;
//       "" when neither folder is private to the user (no single-instance check).
//   ensurePrivateFolder(path)
//       creates `path` with mode 0700 when missing; true when it is a real folder
//       (not a link) owned by the user that no one else can enter.
//   sendToRunningCopy(socketPath, request)
//       true when a running copy took the connection (it then acts on the request);
//       false when none listens (no socket, or a stale one).
//   isCopyRunning(socketPath)
//       true when a running copy listens (it sees an empty connection and ignores it)
//   waitForRunningCopyToEnd(socketPath, timeoutMilliseconds)
//       checks every 100 ms until no copy listens; false when one still does
//       after the time-out
//   claimSingleInstance(socketPath, requestIfRunning, onRequest)
//       under a lock file (socketPath + ".lock") so that two starting copies never
//       both win: when a copy runs, sends it `requestIfRunning` and answers
//       HandedOver; otherwise starts listening (a stale socket file is replaced)
//       and answers the listener; Unavailable when neither is possible.
//   InstanceListener
//       fileDescriptor()          readable while connections wait - for a
//                                 QSocketNotifier or poll()
//       processPendingRequests()  accepts the waiting connections, reads each
//                                 request and calls onRequest(request) for it
//       The destructor stops listening and removes the socket file when it is
//       still its own. Use from one thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace postvane {

enum class InstanceRequest { Activate, Close };

using InstanceRequestHandler = std::function<void(InstanceRequest)>;

class InstanceListener {
public:
    ~InstanceListener();
    InstanceListener(InstanceListener&& other) noexcept;
    InstanceListener& operator=(InstanceListener&& other) noexcept;
    InstanceListener(const InstanceListener&) = delete;

    static std::optional<InstanceListener> listen(const std::string& socketPath,
                                                  InstanceRequestHandler onRequest);
    int fileDescriptor() const { return m_descriptor; }
    void processPendingRequests();

private:
    InstanceListener(int descriptor, std::string path, unsigned long inode,
                     InstanceRequestHandler onRequest);

    int m_descriptor = -1;
    std::string m_path;
    unsigned long m_inode = 0;
    InstanceRequestHandler m_onRequest;
};

enum class ClaimOutcome { Listening, HandedOver, Unavailable };

struct InstanceClaim {
    ClaimOutcome outcome = ClaimOutcome::Unavailable;
    std::optional<InstanceListener> listener; // set when Listening
};

std::string instanceSocketPath();
bool ensurePrivateFolder(const std::string& path);
bool sendToRunningCopy(const std::string& socketPath, InstanceRequest request);
bool isCopyRunning(const std::string& socketPath);
bool waitForRunningCopyToEnd(const std::string& socketPath, int timeoutMilliseconds);
InstanceClaim claimSingleInstance(const std::string& socketPath, InstanceRequest requestIfRunning,
                                  InstanceRequestHandler onRequest);

} // namespace postvane
