/*
 * Makes header values that stay on one line. headerValue turns each line break into a blank,
 * quotedValue builds a quoted-string from that result, and inCharacterSet converts UTF-8 text to
 * the message's set through encodeBody.
 */
#include "mail/mime_header.h"

#include "data/message_body_text.h"

namespace postvane {

std::string headerValue(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            // A CR LF pair becomes one blank, not two.
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            value.push_back(' ');
        } else {
            value.push_back(text[at]);
        }
    }
    return value;
}

std::string quotedValue(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : headerValue(text)) {
        if (character == '"' || character == '\\')
            quoted.push_back('\\');
        quoted.push_back(character);
    }
    quoted.push_back('"');
    return quoted;
}

std::string inCharacterSet(std::string_view text, std::string_view characterSet) {
    if (characterSet.empty())
        return std::string(text);
    EncodedBody encoded = encodeBody(text, characterSet);
    // If the conversion is incomplete, the UTF-8 input is returned unchanged.
    return encoded.complete() ? std::move(encoded.bytes) : std::string(text);
}

} // namespace postvane
