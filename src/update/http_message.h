// http_message: the text of an HTTP/1.0 GET request and the reading of an
// answer's header. Pure functions; the transport is http_client.
//
//   buildHttpRequest(clientName, address, localIpv4)
//         the request lines, each ending in CR LF, then an empty line: GET, Accept,
//         Accept-Language, Host (without the port), Pragma, Referer (client name and
//         the local IPv4 address in brackets), User-Agent. Control characters in the
//         client name are dropped so it cannot add lines.
//   findHeaderEnd(bytes)   offset just after the first CR LF CR LF, or npos
//   httpStatusCode(header) the number in the second blank-separated field of the
//                          first line; 0 when there is none
//   httpContentLength(header)
//         for a status of 200 to 299: the number after "Content-Length: " (exactly
//         this spelling and case) at the start of a line other than the first; 0
//         otherwise, also when the number is missing, negative or too large to hold
//         (kHttpLengthTooLarge is returned for a number above kMaxHttpBodyBytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "update/http_address.h"

namespace postvane {

// The most the client holds in memory for one body.
inline constexpr std::int64_t kMaxHttpBodyBytes = std::int64_t(1) << 30;
// An announced length above kMaxHttpBodyBytes: distinct from "none".
inline constexpr std::int64_t kHttpLengthTooLarge = -1;

std::string buildHttpRequest(std::string_view clientName, const HttpAddress& address,
                             std::string_view localIpv4);
std::size_t findHeaderEnd(std::string_view bytes);
int httpStatusCode(std::string_view header);
std::int64_t httpContentLength(std::string_view header);

} // namespace postvane
