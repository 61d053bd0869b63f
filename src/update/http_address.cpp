/*
 * Splits a download address into host, port and request path by plain string scanning. Checks run
 * from the whole text to its parts: length and control bytes first, then the scheme, then host and
 * port up to the first slash or backslash, then the path's encoding. Any refusal returns nullopt
 * at once, and no partial result is kept.
 */
#include "http_address.h"

#include <array>
#include <cctype>

namespace postvane {
namespace {

// Lowercase on purpose: startsWithIgnoringCase lowers only the text, so a prefix with capitals
// could never match.
constexpr std::array<std::string_view, 2> kSchemes = {"http://", "ftp://"};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool hasControlCharacter(std::string_view text) {
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // Bytes below 0x20, which include tab, CR and LF, are refused, and so is DEL 0x7f. Bytes
        // above 0x7f pass here and are percent-encoded later if they are in the path.
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

// Reads the port the way a C decimal conversion would: blanks, a sign, digits,
// anything after them ignored. nullopt means "too large to be a port".
std::optional<int> readPort(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    long value = 0;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]));
         ++position) {
        value = value * 10 + (text[position] - '0');
        // Checked after each digit, so the value never grows past 655359 and long cannot overflow.
        // Examples: "8080" gives 8080, "" or "0" gives 80, "-5" gives 80, "80abc" gives 80,
        // "70000" gives nullopt and "-70000" gives 80.
        if (value > 65535)
            return negative ? std::optional<int>(kDefaultHttpPort) : std::nullopt;
    }
    if (negative || value == 0)
        return kDefaultHttpPort;
    return static_cast<int>(value);
}

std::string encodePath(std::string_view path) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : path) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '\\') {
            encoded += '/';
        } else if (byte == ' ' || byte > 0x7f) {
            encoded += '%';
            // Writes the byte as two uppercase hex digits: a blank becomes "%20" and byte 0xE9
            // becomes "%E9". An existing "%" is copied unchanged.
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0f];
        } else {
            encoded += character;
        }
    }
    return encoded;
}

} // namespace

std::optional<HttpAddress> parseHttpAddress(std::string_view address) {
    if (address.size() > kMaxHttpAddressLength || hasControlCharacter(address))
        return std::nullopt;
    std::string_view rest;
    bool known = false;
    for (const std::string_view scheme : kSchemes) {
        if (startsWithIgnoringCase(address, scheme)) {
            rest = address.substr(scheme.size());
            known = true;
            break;
        }
    }
    if (!known)
        return std::nullopt;

    const std::size_t separator = rest.find_first_of("/\\");
    // With no separator, substr(0, npos) takes the whole rest as host and port.
    std::string_view hostPart = rest.substr(0, separator);
    HttpAddress result;
    // Only the first colon splits. In "host:80:90" the port text is "80:90", which reads as 80.
    const std::size_t colon = hostPart.find(':');
    if (colon != std::string_view::npos) {
        const std::optional<int> port = readPort(hostPart.substr(colon + 1));
        if (!port)
            return std::nullopt;
        result.port = *port;
        hostPart = hostPart.substr(0, colon);
    }
    if (hostPart.empty() || hostPart.find(' ') != std::string_view::npos)
        return std::nullopt;
    result.host = std::string(hostPart);
    result.path = separator == std::string_view::npos ? "/" : encodePath(rest.substr(separator));
    return result;
}

} // namespace postvane
