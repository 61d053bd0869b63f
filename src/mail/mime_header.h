// mime_header: header values that are safe to put on a header line.
//
//   headerValue(text)    the text with every CR LF pair, lone CR and lone LF
//                        replaced by one blank, so a value can never start a new
//                        header line
//   quotedValue(text)    headerValue between double quotes; a '"' or '\' inside is
//                        written with a '\' in front (an RFC 5322 quoted-string)
//   inCharacterSet(text, characterSet)
//                        a UTF-8 text (subject, sender name, tag text) written in
//                        the message's character set; when the set cannot hold
//                        every character (or is empty) the UTF-8 text
//                        as it is - a character is never dropped or replaced
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string headerValue(std::string_view text);
std::string quotedValue(std::string_view text);
std::string inCharacterSet(std::string_view text, std::string_view characterSet);

} // namespace postvane
