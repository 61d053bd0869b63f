/*
 * Builds the text of one HTTP/1.0 GET request and reads three things from an answer's header:
 * where the header ends, the status code, and the Content-Length of a 2xx answer. Text from the
 * caller passes through withoutControlCharacters before it enters the request, so it cannot start
 * new lines. Both numbers are read by leadingNumber, whose value is capped so that any digit
 * string, however long, stays far from int64 overflow.
 */
#include "http_message.h"

#include <cctype>
#include <optional>

namespace postvane {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLengthField = "Content-Length: ";

// Keeps bytes from 0x20 upward except DEL. Bytes 0x80 and above pass unchanged, so UTF-8 text
// survives, while CR, LF and tab are dropped.
std::string withoutControlCharacters(std::string_view text) {
    std::string cleaned;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte != 0x7f)
            cleaned += character;
    }
    return cleaned;
}

// The line ends at the first CR or at the first LF, whichever comes first. A header with neither
// is returned whole.
std::string_view firstLine(std::string_view header) {
    return header.substr(0, header.find_first_of("\r\n"));
}

// Digits at the start of `text` after blanks, as a non-negative number that
// saturates just above the body cap; nullopt when no digit comes first.
std::optional<std::int64_t> leadingNumber(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
        ++position;
    if (position == text.size() || !std::isdigit(static_cast<unsigned char>(text[position])))
        return std::nullopt;
    std::int64_t value = 0;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]));
         ++position) {
        // Once the value passes kMaxHttpBodyBytes, further digits are skipped. The result is
        // therefore at most about ten times the cap plus 9, just enough to be seen as too large.
        if (value <= kMaxHttpBodyBytes)
            value = value * 10 + (text[position] - '0');
    }
    return value;
}

} // namespace

std::string buildHttpRequest(std::string_view clientName, const HttpAddress& address,
                             std::string_view localIpv4) {
    const std::string client = withoutControlCharacters(clientName);
    std::string request;
    request += "GET " + address.path + " HTTP/1.0\r\n";
    request += "Accept: */*\r\n";
    request += "Accept-Language: en-us\r\n";
    request += "Host: " + address.host + "\r\n";
    request += "Pragma: no-cache\r\n";
    request += "Referer: " + client + " (" + withoutControlCharacters(localIpv4) + ")\r\n";
    request += "User-Agent: " + client + "\r\n";
    request += "\r\n";
    return request;
}

std::size_t findHeaderEnd(std::string_view bytes) {
    const std::size_t found = bytes.find(kHeaderEnd);
    // The offset includes the four delimiter bytes, so it equals the header's length with its
    // blank line. For example, "HTTP/1.0 200 OK\r\n\r\nabc" gives 15 + 4 = 19.
    return found == std::string_view::npos ? found : found + kHeaderEnd.size();
}

int httpStatusCode(std::string_view header) {
    std::string_view line = firstLine(header);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return 0;
    // The blank itself is kept, and leadingNumber skips it along with any others. "HTTP/1.0 404
    // Not Found" gives 404, "HTTP/1.0 20x" gives 20, and "HTTP/1.0 OK" gives 0.
    line.remove_prefix(blank);
    const std::optional<std::int64_t> code = leadingNumber(line);
    return !code || *code > 999 ? 0 : static_cast<int>(*code);
}

std::int64_t httpContentLength(std::string_view header) {
    const int status = httpStatusCode(header);
    if (status < 200 || status > 299)
        return 0;
    // The search starts after the first newline, so the status line is never taken as a field.
    std::size_t lineStart = header.find('\n');
    while (lineStart != std::string_view::npos) {
        ++lineStart;
        const std::size_t lineEnd = header.find('\n', lineStart);
        // When no further newline exists, the subtraction wraps and substr takes the rest of the
        // header, so a last line without LF is still examined. A trailing CR stays in the line,
        // and leadingNumber stops at it.
        std::string_view line = header.substr(lineStart, lineEnd - lineStart);
        if (line.substr(0, kLengthField.size()) == kLengthField) {
            const std::optional<std::int64_t> length =
                leadingNumber(line.substr(kLengthField.size()));
            // A value such as "abc" or "-5" after the field name gives 0. Only the first line that
            // starts with the field counts; later ones are never looked at.
            if (!length)
                return 0;
            return *length > kMaxHttpBodyBytes ? kHttpLengthTooLarge : *length;
        }
        lineStart = lineEnd;
    }
    return 0;
}

} // namespace postvane
