// file_reader: a file read from start to end in pieces, so a file of any size is
// read with a bounded buffer, and the system's description of a file error.
//
//   FileReader::open(path)   a reader, or the error number (errno) when the file
//                            cannot be opened for reading. Only a regular file is
//                            read: a folder gives EISDIR, a pipe, device or socket
//                            kNotRegularFile - at once, a pipe never blocks the open
//   reader.read(buffer)      fills the buffer from the current position: the number
//                            of bytes read (0 at the end of the file), or the error
//                            number when the read failed
//   reader.size()            the file's length in bytes when it was opened
//   fileErrorText(number)    the system's description of an error number, such as
//                            "No such file or directory" (kNotRegularFile: "Not a
//                            regular file (a pipe or device)")
// The file is closed when the reader is destroyed. One thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace postvane::fs {

// The error of FileReader::open for a pipe, device or socket (no errno says it).
inline constexpr int kNotRegularFile = -1;

class FileReader {
public:
    struct Error {
        int number = 0;
    };
    struct Count {
        std::size_t bytes = 0;
    };

    static std::variant<FileReader, Error> open(const std::string& path);

    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    std::variant<Count, Error> read(std::span<char> buffer);
    std::int64_t size() const { return m_size; }

private:
    FileReader(int descriptor, std::int64_t size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor = -1;
    std::int64_t m_size = 0;
};

std::string fileErrorText(int number);

} // namespace postvane::fs
