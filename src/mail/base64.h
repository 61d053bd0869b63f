// base64: RFC 4648 base64 for the AUTH exchanges and attachments.
//
//   Base64Encode(bytes, breakInterval)  breakInterval 0: one unbroken text;
//                                       16: CR LF before every 48th input byte, so
//                                       every line but the last has 64 characters.
//                                       An odd interval is raised by one.
//   Base64Decode(text)                  groups of four up to the end (or a NUL);
//                                       characters outside the alphabet count as 63;
//                                       "=" as third or fourth character shortens
//                                       the group. Never reads past the text.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string Base64Encode(std::string_view bytes, int breakInterval);
std::string Base64Decode(std::string_view text);

} // namespace postvane
