#include "pending_installer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "update/update_signature.h"

extern char** environ;

namespace postvane {

bool PendingInstaller::record(const std::string& path) {
    if (path.empty() || path.size() > kMaxPendingInstallerPath)
        return false;
    std::optional<std::string> digest = sha256FileHex(path);
    if (!digest)
        return false;
    std::lock_guard guard(m_lock);
    if (!m_path.empty())
        return false;
    m_path = path;
    m_digest = std::move(*digest);
    return true;
}

std::string PendingInstaller::path() const {
    std::lock_guard guard(m_lock);
    return m_path;
}

bool PendingInstaller::isRecorded() const {
    return !path().empty();
}

std::optional<pid_t> PendingInstaller::start() const {
    std::string path;
    std::string digest;
    {
        std::lock_guard guard(m_lock);
        path = m_path;
        digest = m_digest;
    }
    if (path.empty())
        return std::nullopt;
    // Checked and started through one descriptor, so the file that runs is the
    // file that was checked, even if the path is replaced meanwhile.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (descriptor < 0)
        return std::nullopt;
    const std::string held = "/dev/fd/" + std::to_string(descriptor);
    std::optional<pid_t> process;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && sha256FileHex(held) == digest &&
        ::fchmod(descriptor, (info.st_mode & 0777) | S_IRWXU) == 0) {
        char* const arguments[] = {path.data(), nullptr};
        pid_t started = 0;
        if (::posix_spawn(&started, held.c_str(), nullptr, nullptr, arguments, environ) == 0)
            process = started;
    }
    ::close(descriptor);
    // The started installer reads itself through its descriptor; the file is not
    // left behind in the cache folder.
    if (process)
        ::unlink(path.c_str());
    return process;
}

PendingInstaller& pendingInstaller() {
    static PendingInstaller installer;
    return installer;
}

} // namespace postvane
