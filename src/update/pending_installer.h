// pending_installer: the installer the update check leaves to be started when
// the program exits.
//
// A PendingInstaller is recorded at most once and then stays set. It records
// the installer's path together with the SHA-256 of its content at that moment
// (after its signature was verified and the install script appended), so what
// is started at exit is exactly what was verified.
//
//   record(path)     false when one is recorded already, the path is empty or the
//                    file cannot be read
//   path()           the recorded path, "" when none
//   isRecorded()
//   start()          when one is recorded and its content is unchanged: makes it
//                    executable by its owner, starts it with posix_spawn from the
//                    very descriptor its content was checked through (its own
//                    path as the only argument, this process's environment and
//                    working directory; never through a shell), removes the file
//                    (the new process holds it) and does not wait. The new process
//                    id, or nullopt when nothing was started (the file stays).
//   pendingInstaller()  the program-wide one, started by the exit step.
// Thread-safe: the download thread records, the user-interface thread reads.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

namespace postvane {

inline constexpr std::size_t kMaxPendingInstallerPath = 2047;

class PendingInstaller {
public:
    [[nodiscard]] bool record(const std::string& path);
    std::string path() const;
    bool isRecorded() const;
    std::optional<pid_t> start() const;

private:
    mutable std::mutex m_lock;
    std::string m_path;
    std::string m_digest;
};

PendingInstaller& pendingInstaller();

} // namespace postvane
