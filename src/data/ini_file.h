// ini_file: reading and writing INI files key by key, with the semantics of the
// classic private-profile functions.
//
// Format: "[Section]" lines open a section; "key=value" lines inside it. Section
// and key names match without regard to case (ASCII), surrounding blanks ignored;
// the first matching section and, inside it, the first matching key win. Lines
// starting with ";" or "#" are comments. CR LF and LF line ends are both read.
//
//   readKey(path, section, key)        the value, trimmed of blanks; one pair of
//                                      matching surrounding quotes (" or ') removed;
//                                      cut to kProfileBufferSize - 1 bytes. nullopt
//                                      when the file, the section or the key is missing
//   readString(path, section, key, default)
//                                      readKey, or `default` when it is missing
//   writeKey(path, section, key, value)
//                                      sets the key (creating the file, the section at
//                                      the end of the file and the key at the end of its
//                                      section as needed); every other line, comment and
//                                      the order of the file stay as they were. False
//                                      when the file cannot be read or written, or when
//                                      a name or the value holds a line break (which
//                                      would change the file's structure)
//   deleteKey(path, section, key)      removes the key's line; true when it is gone
//   deleteSection(path, section)       removes the section with all its lines
//   writeStruct(path, section, key, bytes)
//                                      stores the bytes as upper-case hex digits
//                                      followed by a checksum byte (sum of the bytes,
//                                      modulo 256) in two more hex digits
//   readStruct(path, section, key, expectedSize)
//                                      the bytes back; nullopt when the key is missing,
//                                      the digits are not hex, the checksum differs or
//                                      (when given) the byte count is not expectedSize
//   sectionNames(path) / keyNames(path, section)
//                                      names in file order (first occurrence only)
//   ReadOnceScope(path[, bytes])       while it lives, every read above of exactly
//                                      `path` on this thread answers from one parse
//                                      of the file (its bytes as given, or as read
//                                      when the scope opens - not again when an
//                                      outer scope of this thread holds the path;
//                                      none = a missing file) instead of reading the
//                                      file again; repeated key lookups then cost a
//                                      hash lookup each. Changes made
//                                      through this module to that path update it.
//                                      For files read key by key many times in a
//                                      row (the update information file)
//
// Cost: every call reads the file once and walks its lines a fixed number of
// times, so it takes time linear in the file's size, however many keys the file
// holds or repeats.
// Every change rewrites the file atomically (a temporary file renamed over it,
// mode 0600). A new file is written with CR LF line ends; an existing file keeps
// the line end it uses. Texts are UTF-8: a file that is not valid UTF-8 is read
// as Windows-1252 (a UTF-8 byte-order mark is skipped), and a changed file is
// written as UTF-8.
// Thread-safety: each call opens, uses and closes the file on its own; concurrent
// writers of one file must be serialised by the caller.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane::ini {

inline constexpr std::size_t kProfileBufferSize = 1048576;

std::optional<std::string> readKey(const std::string& path, std::string_view section,
                                   std::string_view key);
std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue);
[[nodiscard]] bool writeKey(const std::string& path, std::string_view section, std::string_view key,
                            std::string_view value);
bool deleteKey(const std::string& path, std::string_view section, std::string_view key);
bool deleteSection(const std::string& path, std::string_view section);
[[nodiscard]] bool writeStruct(const std::string& path, std::string_view section,
                               std::string_view key, std::string_view bytes);
std::optional<std::string> readStruct(const std::string& path, std::string_view section,
                                      std::string_view key,
                                      std::optional<std::size_t> expectedSize = std::nullopt);
std::vector<std::string> sectionNames(const std::string& path);
std::vector<std::string> keyNames(const std::string& path, std::string_view section);

class FileSnapshot;

class ReadOnceScope {
public:
    explicit ReadOnceScope(const std::string& path);
    ReadOnceScope(const std::string& path, std::optional<std::string> bytes);
    ~ReadOnceScope();
    ReadOnceScope(const ReadOnceScope&) = delete;
    ReadOnceScope& operator=(const ReadOnceScope&) = delete;

private:
    void open(const std::string& path, std::optional<std::string> bytes);
    std::unique_ptr<FileSnapshot> m_snapshot; // null: an outer scope holds the path
};

} // namespace postvane::ini
