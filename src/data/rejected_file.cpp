/*
 * Finds a free ".rejected" name beside a data file and either writes a copy of the given bytes
 * there or hard-links the file there and unlinks the original, so no existing file is replaced.
 * Names are tried in order, and only EEXIST moves on to the next name; any other error ends the
 * search. When linking fails, a move falls back to an exclusive copy followed by removal of the
 * original.
 */
#include "data/rejected_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace postvane {
namespace {

// Up to 1000 names: ".rejected", then ".rejected.1" through ".rejected.999".
constexpr int kMaximumNumber = 999;

std::string candidateName(const std::string& path, int number) {
    std::string name = path;
    name += ".rejected";
    if (number > 0) {
        name += '.';
        name += std::to_string(number);
    }
    return name;
}

bool writeAll(int descriptor, std::string_view bytes) {
    // Loops over short writes and retries on EINTR; a write of zero bytes counts as failure, so
    // the loop cannot spin.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Creates `target` exclusively with `bytes`; EEXIST is left in errno for the caller.
bool copyExclusively(const std::string& target, std::string_view bytes) {
    // O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file is never
    // overwritten.
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed)
        return true;
    ::unlink(target.c_str());
    // The partly written file is removed, and EIO makes the caller stop instead of trying the next
    // name.
    errno = EIO;
    return false;
}

// A rename that never replaces: a hard link first, then the old name goes.
bool moveExclusively(const std::string& path, const std::string& target) {
    // link fails with EEXIST when the target exists, which moves the search on to the next number.
    if (::link(path.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(path.c_str());
    return true;
}

} // namespace

std::optional<std::string> keepFileAside(const std::string& path, std::string_view bytes,
                                         KeepMode mode) {
    for (int number = 0; number <= kMaximumNumber; ++number) {
        const std::string target = candidateName(path, number);
        const bool kept =
            mode == KeepMode::Copy ? copyExclusively(target, bytes) : moveExclusively(path, target);
        if (kept)
            return target;
        if (errno != EEXIST)
            break;
    }
    // A file system without hard links: a copy, then the original goes.
    if (mode == KeepMode::Move && !bytes.empty()) {
        auto copied = keepFileAside(path, bytes, KeepMode::Copy);
        if (copied)
            ::unlink(path.c_str());
        return copied;
    }
    return std::nullopt;
}

} // namespace postvane
