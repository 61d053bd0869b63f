/*
 * Checks and reads an input file against a byte limit, sorting what goes wrong into
 * InputFileProblem kinds and turning each kind into a message. checkInputFile and readInputFile
 * both open through OpenedFile, which closes the descriptor at scope end, and judge it with
 * problemOfOpened. Reading starts only when that finds no problem. isSameFile compares two paths
 * by device and inode.
 */
#include "platform/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace postvane {
namespace {

// Opened without waiting: opening a pipe for reading would otherwise block
// until a writer comes.
class OpenedFile {
public:
    explicit OpenedFile(const std::string& path)
        : m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~OpenedFile() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// When the open failed, stat tells a missing path from one that exists. An existing regular file
// that cannot be opened, e.g. for lack of permission, is Unreadable; anything else is NotRegular.
InputFileProblem problemOfOpened(const std::string& path, const OpenedFile& file,
                                 std::uint64_t limit) {
    struct stat info {};
    if (file.descriptor() < 0) {
        if (::stat(path.c_str(), &info) != 0)
            return InputFileProblem::Missing;
        return S_ISREG(info.st_mode) ? InputFileProblem::Unreadable : InputFileProblem::NotRegular;
    }
    // fstat on the open descriptor describes the very file that will be read, not whatever the
    // path names later.
    if (::fstat(file.descriptor(), &info) != 0)
        return InputFileProblem::Unreadable;
    if (!S_ISREG(info.st_mode))
        return InputFileProblem::NotRegular;
    // This is the size at the time of the open; the read loop checks the limit again.
    if (std::uint64_t(info.st_size) > limit)
        return InputFileProblem::TooLarge;
    return InputFileProblem::None;
}

} // namespace

InputFileProblem checkInputFile(const std::string& path, std::uint64_t limit) {
    const OpenedFile file(path);
    return problemOfOpened(path, file, limit);
}

InputFile readInputFile(const std::string& path, std::uint64_t limit) {
    InputFile result;
    const OpenedFile file(path);
    result.problem = problemOfOpened(path, file, limit);
    if (result.problem != InputFileProblem::None)
        return result;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.descriptor(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            return result;
        // The limit is checked again because the file may grow while it is read. With limit
        // 100000, the reads give 65536 and then 65536 more, 131072 in all, which is TooLarge. The
        // bytes already read are dropped and their memory freed, so a failed result never carries
        // part of the file.
        if (got < 0 || result.bytes.size() + std::size_t(got) > limit) {
            result.problem = got < 0 ? InputFileProblem::Unreadable : InputFileProblem::TooLarge;
            result.bytes.clear();
            result.bytes.shrink_to_fit();
            return result;
        }
        result.bytes.append(buffer, std::size_t(got));
    }
}

std::string inputFileProblemText(const std::string& path, InputFileProblem problem) {
    switch (problem) {
    case InputFileProblem::None:
        return {};
    case InputFileProblem::Missing:
        return "The file " + path + " does not exist.";
    case InputFileProblem::NotRegular:
        return "The file " + path + " is not a regular file (a folder, pipe or device); it is "
               "not read.";
    case InputFileProblem::TooLarge:
        // Whole megabytes, rounded down by integer division.
        return "The file " + path + " is larger than " +
               std::to_string(kInputFileLimit / (1024 * 1024)) + " MB; it is not read.";
    case InputFileProblem::Unreadable:
        return "The file " + path + " cannot be read.";
    }
    return {};
}

// The same device and inode mean the same file, even when it is reached through different paths or
// links. If either stat fails, the result is false.
bool isSameFile(const std::string& first, const std::string& second) {
    struct stat firstInfo {};
    struct stat secondInfo {};
    return ::stat(first.c_str(), &firstInfo) == 0 && ::stat(second.c_str(), &secondInfo) == 0 &&
           firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
}

} // namespace postvane
