// mime_encoding: the forms that keep a message's header 7-bit and its body lines
// within what every relay carries.
//
//   isAscii(text) / isValidUtf8(text)
//   headerCharset(text, fallback)
//                      the character set a header text is labelled with: "UTF-8"
//                      for valid UTF-8, else `fallback` ("windows-1252" when empty)
//   encodedWords(text, charset)
//                      RFC 2047 "=?charset?B?...?=" words of at most 66 characters
//                      joined by one blank; a UTF-8 character is never split
//   unstructuredText(text, charset)
//                      a Subject or unstructured header value: line breaks become
//                      blanks; plain ASCII stays as it is, anything else (or text
//                      that could be mistaken for an encoded word) is encoded
//   displayName(text, charset)
//                      a phrase before an address: a quoted string for ASCII, else
//                      encoded words
//   foldedField(name, value)
//                      "Name: value" folded at blanks so that no line passes 78
//                      characters where a blank allows it; folds are CR LF + blank
//   parameter(name, value)
//                      a Content-Type/Disposition parameter: name="value" for short
//                      ASCII, else RFC 2231 name*0*=utf-8''... pieces (percent
//                      encoded, at most ~60 characters each), each piece a separate
//                      "; " item so that foldedField can break between them
//   shapeOf(text)      what the body holds: 8-bit bytes, NUL, bare CR/LF, the
//                      longest line (CR LF, lone CR and lone LF end lines)
//   textEncoding(shape, eightBitMime)
//                      7bit for ASCII with lines <= 998; 8bit when the server offers
//                      8BITMIME and lines <= 998 and no NUL; else quoted-printable
//   quotedPrintable(text)
//                      RFC 2045 quoted-printable of a text whose lines end in CR LF,
//                      lone CR or lone LF (each becomes a hard CR LF), soft breaks
//                      keep every line at most 76 characters
//   randomHex(bytes)   hexadecimal text of that many random bytes (OpenSSL's
//                      generator); used for boundaries and Message-IDs
// Pure functions apart from randomHex; safe from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kMaxHeaderLine = 78;
inline constexpr std::size_t kMaxSmtpLine = 998;

enum class TransferEncoding { SevenBit, EightBit, QuotedPrintable, Base64 };

struct TextShape {
    bool eightBit = false;
    bool nul = false;
    std::size_t longestLine = 0;
};

bool isAscii(std::string_view text);
bool isValidUtf8(std::string_view text);
std::string headerCharset(std::string_view text, std::string_view fallback);
std::string encodedWords(std::string_view text, std::string_view charset);
std::string unstructuredText(std::string_view text, std::string_view charset);
std::string displayName(std::string_view text, std::string_view charset);
std::string foldedField(std::string_view name, std::string_view value);
std::string parameter(std::string_view name, std::string_view value);
TextShape shapeOf(std::string_view text);
TransferEncoding textEncoding(const TextShape& shape, bool eightBitMime);
const char* transferEncodingName(TransferEncoding encoding);
std::string quotedPrintable(std::string_view text);
std::string randomHex(std::size_t bytes);

} // namespace postvane
