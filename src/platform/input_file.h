// input_file: the rule for the files the program reads as input - the
// command-mode script, the body file and every attachment, in command mode and in
// the window alike, and a backup chosen for restore (with its own limit).
//
// Only regular files are read (a link to one counts as the file it names), and
// each at most kInputFileLimit bytes (64 MiB): a pipe, a device such as
// /dev/zero or a folder is refused before a byte is read, so nothing can hang
// the program or fill its memory.
//
//   checkInputFile(path, limit)   InputFileProblem::None when the file may be read,
//                                 else why not: Missing (nothing at the path),
//                                 NotRegular (a folder, pipe, device or socket),
//                                 TooLarge (more than `limit` bytes) or
//                                 Unreadable (it exists but cannot be opened)
//   readInputFile(path, limit)    the same check, then the bytes; `problem` says
//                                 why `bytes` is empty when the file was refused
//                                 (a file that grows past `limit` while it is read
//                                 is TooLarge). Never blocks on a pipe.
//   inputFileProblemText(path, problem)
//                                 one line naming the file and the problem
//   isSameFile(first, second)     true when both paths name one existing file
//                                 (same device and inode, so through links too)
#pragma once

#include <cstdint>
#include <string>

namespace postvane {

inline constexpr std::uint64_t kInputFileLimit = std::uint64_t(64) * 1024 * 1024;

enum class InputFileProblem { None, Missing, NotRegular, TooLarge, Unreadable };

struct InputFile {
    InputFileProblem problem = InputFileProblem::None;
    std::string bytes;
};

InputFileProblem checkInputFile(const std::string& path, std::uint64_t limit = kInputFileLimit);
InputFile readInputFile(const std::string& path, std::uint64_t limit = kInputFileLimit);
std::string inputFileProblemText(const std::string& path, InputFileProblem problem);
bool isSameFile(const std::string& first, const std::string& second);

} // namespace postvane
