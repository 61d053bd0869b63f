#include "pending_installer.h"

#include <spawn.h>
#include <sys/stat.h>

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
    if (path.empty() || sha256FileHex(path) != digest)
        return std::nullopt;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::chmod(path.c_str(), (info.st_mode & 0777) | S_IRWXU) != 0)
        return std::nullopt;
    char* const arguments[] = {path.data(), nullptr};
    pid_t process = 0;
    if (::posix_spawn(&process, path.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return std::nullopt;
    return process;
}

PendingInstaller& pendingInstaller() {
    static PendingInstaller installer;
    return installer;
}

} // namespace postvane
