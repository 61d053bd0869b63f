// codepage: the encoding of all stored and shown texts, and cuts to a width.
//
// Every text in memory and in the core is UTF-8; text_encoding.h reads the
// older Windows-1252 files, and language files' UTF-16 is converted here:
//   fromUtf16Le(bytes)    UTF-16 LE bytes (no byte-order mark) -> UTF-8; a lone
//                         surrogate becomes U+FFFD, an odd last byte is ignored
//   cutLength(text, max)  the longest prefix length <= max that ends on a whole
//                         UTF-8 character (a multi-byte character is never split)
//   cutLengthIn(codePage, text, max)
//                         the same cut for bytes in a named character set
//   appendUtf8(out, code) appends the UTF-8 bytes of one code point
//   codePageName()        the texts' encoding: "UTF-8"
//   toUnicodeUtf8(text) / fromUtf8(text)
//                         a text of the core to / from a Unicode edge: the same
//                         bytes (both sides are UTF-8; kept for older callers)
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
