// http_address: turns a download address into host, port and request path.
//
//   parseHttpAddress(address)  the parts, or nullopt when the address is not one
//                              we fetch:
//     - at most kMaxHttpAddressLength characters;
//     - it begins with "http://" or "ftp://" in any case; the scheme is dropped and
//       an "ftp://" address is fetched with HTTP like any other;
//     - the host part runs up to the first "/" or "\"; a ":" in it splits off the
//       port (read like a decimal number: missing, zero or negative means 80,
//       above 65535 is refused); an empty host is refused;
//     - the path is everything from the first "/" or "\" on, with "\" turned into
//       "/" and blanks and bytes above 127 percent-encoded; no separator at all
//       (or a bare separator) gives "/";
//     - control characters anywhere (CR, LF ...) are refused, so an address can
//       never add lines to a request.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kMaxHttpAddressLength = 1023;
inline constexpr int kDefaultHttpPort = 80;

struct HttpAddress {
    std::string host;
    int port = kDefaultHttpPort;
    std::string path; // starts with "/"

    bool operator==(const HttpAddress&) const = default;
};

std::optional<HttpAddress> parseHttpAddress(std::string_view address);

} // namespace postvane
