// mime_header: header values that are safe to put on a header line.
//
//   headerValue(text)    the text with every CR LF pair, lone CR and lone LF
//                        replaced by one blank, so a value can never start a new
//                        header line
//   quotedValue(text)    headerValue between double quotes; a '"' or '\' inside is
//                        written with a '\' in front (an RFC 5322 quoted-string)
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string headerValue(std::string_view text);
std::string quotedValue(std::string_view text);

} // namespace postvane
