#include "platform/file_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace postvane::fs {

std::variant<FileReader, FileReader::Error> FileReader::open(const std::string& path) {
    if (path.empty())
        return Error{ENOENT};
    // Opened without waiting (a pipe would wait for a writer), then only a
    // regular file is kept: a pipe or device could block or never end.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return Error{errno};
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = ::fstat(descriptor, &info) != 0 ? errno
                          : S_ISDIR(info.st_mode)         ? EISDIR
                                                          : kNotRegularFile;
        ::close(descriptor);
        return Error{error};
    }
    return FileReader(descriptor, std::int64_t(info.st_size));
}

FileReader::FileReader(FileReader&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
    }
    return *this;
}

FileReader::~FileReader() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::variant<FileReader::Count, FileReader::Error> FileReader::read(std::span<char> buffer) {
    for (;;) {
        const ssize_t got = ::read(m_descriptor, buffer.data(), buffer.size());
        if (got >= 0)
            return Count{std::size_t(got)};
        if (errno != EINTR)
            return Error{errno};
    }
}

std::string fileErrorText(int number) {
    if (number == kNotRegularFile)
        return "Not a regular file (a pipe or device)";
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which need not be in the buffer.
    return ::strerror_r(number, buffer, sizeof buffer);
}

} // namespace postvane::fs
