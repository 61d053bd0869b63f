#include "data/message_body_text.h"

#include "platform/codepage.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <unordered_set>

namespace postvane {
namespace {

// The set of a message whose own set iconv does not know: the encoding of texts
// before they were Unicode.
constexpr const char* kFallbackCharacterSet = "WINDOWS-1252";

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// An iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : m_handle(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (valid())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_handle != iconv_t(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

// The growing output of one conversion.
class Output {
public:
    explicit Output(std::size_t expected) : m_bytes(expected + 16, '\0') {}

    char** cursor() { return &m_cursor; }
    std::size_t* left() { return &m_left; }
    void grow() {
        const std::size_t used = m_bytes.size() - m_left;
        m_bytes.resize(m_bytes.size() * 2);
        m_cursor = m_bytes.data() + used;
        m_left = m_bytes.size() - used;
    }
    void append(std::string_view text) {
        while (m_left < text.size())
            grow();
        for (char byte : text)
            *m_cursor++ = byte;
        m_left -= text.size();
    }
    std::string take() {
        m_bytes.resize(m_bytes.size() - m_left);
        return std::move(m_bytes);
    }

private:
    std::string m_bytes;
    char* m_cursor = m_bytes.data();
    std::size_t m_left = m_bytes.size();
};

// Every CR LF and lone CR as `lineBreak`, lone LF as well.
std::string withLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character != '\r' && character != '\n') {
            out += character;
            continue;
        }
        out += lineBreak;
        if (character == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
    }
    return out;
}

// The length of the well-formed UTF-8 character at `at` (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t at, char32_t* code = nullptr) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        length = 1, value = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t next = 1; next < length; ++next) {
        const unsigned char byte = static_cast<unsigned char>(text[at + next]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    if (code != nullptr)
        *code = value;
    return length;
}

// The text with every broken UTF-8 sequence (one byte at a time) as U+FFFD.
std::string wellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        if (length == 0) {
            out += kReplacement;
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

bool isWellFormedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The width of the units a set is written in: a broken UTF-16 unit is skipped
// whole so the units after it stay aligned.
std::size_t unitSize(std::string_view characterSet) {
    const bool utf16 = characterSet.size() >= 6 && (characterSet.substr(0, 6) == "UTF-16" ||
                                                    characterSet.substr(0, 6) == "utf-16");
    return utf16 ? 2 : 1;
}

// Brings a stateful set back to its initial state at the end of the output.
void finishOutput(iconv_t handle, Output& output) {
    while (iconv(handle, nullptr, nullptr, output.cursor(), output.left()) == std::size_t(-1) &&
           errno == E2BIG)
        output.grow();
}

} // namespace

DecodedBody decodeBody(std::string_view bytes, std::string_view characterSet) {
    Converter converter("UTF-8", std::string(characterSet));
    if (!converter.valid())
        return {withLineBreaks(codepage::windows1252ToUtf8(bytes), "\n"), true};
    DecodedBody decoded;
    Output output(bytes.size() + bytes.size() / 2);
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    const std::size_t unit = unitSize(characterSet);
    while (inputLeft > 0) {
        if (iconv(converter.handle(), &input, &inputLeft, output.cursor(), output.left()) !=
            std::size_t(-1))
            break;
        if (errno == E2BIG) {
            output.grow();
            continue;
        }
        // EILSEQ or EINVAL: a sequence the set does not define, or one cut short.
        const std::size_t skip = std::min(unit, inputLeft);
        input += skip;
        inputLeft -= skip;
        output.append(kReplacement);
        decoded.exact = false;
    }
    finishOutput(converter.handle(), output);
    decoded.text = withLineBreaks(output.take(), "\n");
    return decoded;
}

EncodedBody encodeBody(std::string_view text, std::string_view characterSet) {
    std::string source = withLineBreaks(text, "\r\n");
    if (!isWellFormedUtf8(source))
        source = wellFormedUtf8(source);
    Converter converter(std::string(characterSet), "UTF-8");
    if (!converter.valid())
        return characterSet == kFallbackCharacterSet ? EncodedBody{source, {}}
                                                     : encodeBody(source, kFallbackCharacterSet);
    EncodedBody encoded;
    std::unordered_set<char32_t> listed;
    Output output(source.size() + source.size() / 4);
    char* input = source.data();
    std::size_t inputLeft = source.size();
    while (inputLeft > 0) {
        if (iconv(converter.handle(), &input, &inputLeft, output.cursor(), output.left()) !=
            std::size_t(-1))
            break;
        if (errno == E2BIG) {
            output.grow();
            continue;
        }
        // The character at the input cannot be written in this set.
        const std::size_t at = std::size_t(input - source.data());
        char32_t code = 0xFFFD;
        std::size_t length = utf8Length(source, at, &code);
        if (length == 0)
            length = 1;
        if (listed.insert(code).second)
            encoded.unrepresentable.push_back(code);
        input += length;
        inputLeft -= length;
    }
    finishOutput(converter.handle(), output);
    encoded.bytes = output.take();
    return encoded;
}

std::string characterList(const std::vector<char32_t>& characters, std::size_t maximum) {
    std::string list;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (index == maximum)
            return list + ", ...";
        const char32_t code = characters[index];
        char number[16];
        std::snprintf(number, sizeof number, "U+%04X", unsigned(code));
        if (index > 0)
            list += ", ";
        // A control character has no picture: it is named by its code alone.
        std::string utf8;
        codepage::appendUtf8(utf8, code);
        if (code >= 0x20 && !(code >= 0x7F && code < 0xA0))
            list += "\"" + utf8 + "\" (" + number + ")";
        else
            list += number;
    }
    return list;
}

} // namespace postvane
