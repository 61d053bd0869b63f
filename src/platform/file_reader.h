// file_reader: a file read from start to end in pieces, so a file of any size is
// read with a bounded buffer, and the system's description of a file error.
//
//   FileReader::open(path)   a reader, or the error number (errno) when the file
//                            cannot be opened for reading (a folder cannot)
//   reader.read(buffer)      fills the buffer from the current position: the number
//                            of bytes read (0 at the end of the file), or the error
//                            number when the read failed
//   reader.size()            the file's length in bytes when it was opened (0 for
//                            something that is not a regular file)
//   fileErrorText(number)    the system's description of an error number, such as
//                            "No such file or directory"
// The file is closed when the reader is destroyed. One thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace postvane::fs {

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
