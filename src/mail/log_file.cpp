#include "mail/log_file.h"

#include "platform/file_system.h"

#include <cstdio>
#include <mutex>

namespace postvane {
namespace {

constexpr std::size_t kMaxPathLength = 259;

// The active path and every write to the file are guarded by one lock, so the
// lines of the worker and the user-interface thread never interleave.
std::mutex g_logLock;
std::string g_logPath;

std::string withCrLfMarked(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<cr>";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::tzset(); // follow a change of TZ while the program runs
    ::localtime_r(&now, &local);
    return local;
}

} // namespace

bool SetLogFile(const std::string& path) {
    if (path.empty())
        return true;
    const std::string full = fs::fullPath(path);
    // A longer path is refused rather than cut: a cut path would name another file.
    if (full.empty() || full.size() > kMaxPathLength)
        return false;
    std::lock_guard lock(g_logLock);
    if (!fs::appendToFile(full, {}))
        return false;
    g_logPath = full;
    return true;
}

bool WriteLog(std::string_view text) {
    std::lock_guard lock(g_logLock);
    if (g_logPath.empty())
        return false;
    return fs::appendToFile(g_logPath, formatLogLine(text, localNow()));
}

std::string activeLogPath() {
    std::lock_guard lock(g_logLock);
    return g_logPath;
}

void resetLogFile() {
    std::lock_guard lock(g_logLock);
    g_logPath.clear();
}

std::string formatLogLine(std::string_view text, const std::tm& localTime) {
    if (text.empty())
        return "\r\n";
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d ", localTime.tm_mday,
                  localTime.tm_mon + 1, localTime.tm_year + 1900, localTime.tm_hour,
                  localTime.tm_min, localTime.tm_sec);
    return stamp + withCrLfMarked(text) + "\r\n";
}

} // namespace postvane
