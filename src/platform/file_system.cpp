/*
 * Wraps the POSIX and std::filesystem calls the core needs so that each returns a plain result: an
 * optional, a bool or -1. Writes go through writeAll, which keeps going after partial writes.
 * writeFileAtomically replaces a file with a temporary file in the same folder, fsync and rename.
 * The path helpers only build strings or ask the kernel, and they keep no state between calls.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace postvane::fs {
namespace {

// write may take fewer bytes than it is given, so the rest is sent again. EINTR is retried; any
// other error returns false and leaves errno set.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maximum) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string bytes;
    struct stat info {};
    // The reservation is capped by `maximum`, so a huge file read with a small maximum never
    // reserves its whole size. A pipe or device has no useful size and gets no reservation.
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(std::min(std::size_t(info.st_size), maximum));
    else if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    char buffer[65536];
    // Each read asks for no more than the room left, so the result never passes `maximum`. With
    // maximum 100000, the reads ask for 65536 and then 34464.
    while (bytes.size() < maximum) {
        const ssize_t got =
            ::read(descriptor, buffer, std::min(sizeof buffer, maximum - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, std::size_t(got));
    }
    ::close(descriptor);
    return bytes;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, FileMode mode) {
    // mkstemp replaces the trailing XXXXXX. Keeping the file in the target's folder keeps the
    // rename on one file system.
    std::string temporary = path + ".tmpXXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    // The mode is set before any byte is written. fsync comes before the rename, so the name never
    // points at contents that are not yet on disk.
    const bool ok = ::fchmod(descriptor, mode == FileMode::Private ? 0600 : 0644) == 0 &&
                    writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = ok ? 0 : errno; // the first failure is the one the caller hears of
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    // The rename runs only when the chmod, the writes, the fsync and the close have all succeeded.
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        // errno is set again because unlink may have changed it.
        errno = error;
        return false;
    }
    return true;
}

bool appendToFile(const std::string& path, std::string_view bytes) {
    // O_APPEND puts every write at the current end of the file.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    const bool ok = writeAll(descriptor, bytes);
    // The close runs even when a write failed. The result is false when either one failed.
    return ::close(descriptor) == 0 && ok;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int64_t fileSize(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return -1;
    return std::int64_t(info.st_size);
}

// The error code is ignored and the result is judged by isFolder, so a folder that already exists
// gives true.
bool makeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return isFolder(path);
}

bool removeFile(const std::string& path) {
    // A file that is already missing counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool removeFolder(const std::string& path) {
    return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
}

std::string fullPath(const std::string& path) {
    if (path.empty())
        return path;
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // On failure the path comes back as given. Otherwise "a/./b/../c" becomes "<current
    // folder>/a/c".
    return error ? path : absolute.lexically_normal().string();
}

std::string programFolder() {
    char buffer[PATH_MAX + 1];
    // readlink does not add a terminator, so `length` bounds the string. When the link cannot be
    // read, the current folder is used.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (length <= 0)
        return fullPath(".");
    return std::filesystem::path(std::string(buffer, std::size_t(length))).parent_path().string();
}

// ("a/", "b") and ("a", "b") both give "a/b"; an empty folder gives "b" alone.
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

} // namespace postvane::fs
