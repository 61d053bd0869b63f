// text_encoding: reading texts that come from files people write or older
// versions wrote, where the encoding is not declared.
//
// Texts in memory are UTF-8 (codepage.h). At the edges that bring other bytes:
//   isValidUtf8(text)       true when `text` is well-formed UTF-8 (shortest forms,
//                           no surrogates, nothing above U+10FFFF)
//   windows1252ToUtf8(text) Windows-1252 bytes (the encoding of older data and text
//                           files) -> UTF-8; lossless, the five unassigned bytes map
//                           to their C1 controls
//   textFileToUtf8(bytes)   the content of a text file (script, import list,
//                           settings): UTF-8 when it is valid UTF-8 (a leading UTF-8
//                           byte-order mark is dropped), else read as Windows-1252;
//                           given the file's bytes to keep, valid UTF-8 is taken
//                           over without a copy (a list of many megabytes)
//   completeUtf8Length(text)
//                           the length of `text` without a UTF-8 character cut short
//                           at its end (for a file read piece by piece)
// Pure functions; thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace postvane::codepage {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool isValidUtf8(std::string_view text);
std::string windows1252ToUtf8(std::string_view text);
std::string textFileToUtf8(std::string_view bytes);
std::string textFileToUtf8(std::string&& bytes);
std::size_t completeUtf8Length(std::string_view text);

} // namespace postvane::codepage
