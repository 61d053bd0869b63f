// codepage: the single-byte "ANSI" code page of all stored and shown texts.
//
// Texts in memory and in the data files are bytes in the active code page:
// Windows-1252 unless the environment variable POSTVANE_CODEPAGE names another
// iconv code page (for example "UTF-8"). This module converts at the edges:
//   toUnicodeUtf8(text)   code-page bytes -> UTF-8 (for Qt widgets, clipboard)
//   fromUtf8(text)        UTF-8 -> code-page bytes; unmappable characters become "?"
//   fromUtf16Le(bytes)    UTF-16 LE bytes (no byte-order mark) -> code-page bytes
//   cutLength(text, max)  the longest prefix length <= max that ends on a whole
//                         character (a multi-byte character is never split)
//   cutLengthIn(codePage, text, max)
//                         the same cut for a named code page (the active one is
//                         fixed for the process; this one serves tests and tools)
//   codePageName()        the iconv name in use
//   appendUtf8(out, code) appends the UTF-8 bytes of one code point
// All functions are thread-safe; conversion never fails as a whole: bytes that
// cannot be converted are replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace postvane::codepage {

std::string codePageName();
void appendUtf8(std::string& out, char32_t code);
std::string toUnicodeUtf8(std::string_view text);
std::string fromUtf8(std::string_view utf8);
std::string fromUtf16Le(std::string_view bytes);
std::size_t cutLength(std::string_view text, std::size_t maximum);
std::size_t cutLengthIn(std::string_view codePage, std::string_view text, std::size_t maximum);

// cutLength applied: the text cut to at most `maximum` bytes.
inline std::string cut(std::string_view text, std::size_t maximum) {
    return std::string(text.substr(0, cutLength(text, maximum)));
}

} // namespace postvane::codepage
