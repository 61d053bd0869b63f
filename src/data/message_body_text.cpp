#include "data/message_body_text.h"

#include "data/message_charsets.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <optional>
#include <unordered_set>

namespace postvane {
namespace {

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

bool isControlCharacter(char32_t code) {
    if (code == '\t' || code == '\r' || code == '\n')
        return false;
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// Brings a stateful set back to its initial state at the end of the output.
void finishOutput(iconv_t handle, Output& output) {
    while (iconv(handle, nullptr, nullptr, output.cursor(), output.left()) == std::size_t(-1) &&
           errno == E2BIG)
        output.grow();
}

// The stored bytes read in a set of the table, line breaks untouched. A broken
// unit is skipped whole (two bytes in UTF-16) so the units after it stay aligned;
// whatever the converter writes is checked to be UTF-8 before it is taken.
DecodedBody decodeInTableSet(std::string_view bytes, const TableCharacterSet& set) {
    Converter converter("UTF-8", std::string(set.code));
    if (!converter.valid())
        return {codepage::toUnicodeUtf8(bytes), true, 0};
    DecodedBody decoded;
    Output output(bytes.size() + bytes.size() / 2);
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    while (inputLeft > 0) {
        if (iconv(converter.handle(), &input, &inputLeft, output.cursor(), output.left()) !=
            std::size_t(-1))
            break;
        if (errno == E2BIG) {
            output.grow();
            continue;
        }
        // EILSEQ or EINVAL: a sequence the set does not define, or one cut short.
        const std::size_t skip = std::min(std::max<std::size_t>(set.unitSize, 1), inputLeft);
        input += skip;
        inputLeft -= skip;
        output.append(kReplacement);
        ++decoded.undecodable;
    }
    finishOutput(converter.handle(), output);
    decoded.text = output.take();
    if (!isWellFormedUtf8(decoded.text)) {
        for (std::size_t at = 0; at < decoded.text.size();) {
            const std::size_t length = utf8Length(decoded.text, at);
            decoded.undecodable += length == 0;
            at += length == 0 ? 1 : length;
        }
        decoded.text = wellFormedUtf8(decoded.text);
    }
    decoded.exact = decoded.undecodable == 0;
    return decoded;
}

struct Conversion {
    std::string bytes;
    std::vector<char32_t> failed; // characters the converter refused, each once
};

// Well-formed UTF-8 into a set of the table. The loop moves on by whole
// characters and never past the end of the input, whatever the converter reports.
Conversion encodeInTableSet(std::string_view source, const TableCharacterSet& set) {
    Conversion result;
    Converter converter(std::string(set.code), "UTF-8");
    if (!converter.valid()) {
        result.bytes = codepage::fromUtf8(source);
        return result;
    }
    std::unordered_set<char32_t> listed;
    Output output(source.size() + source.size() / 4);
    char* const begin = const_cast<char*>(source.data());
    char* input = begin;
    std::size_t inputLeft = source.size();
    while (inputLeft > 0) {
        if (iconv(converter.handle(), &input, &inputLeft, output.cursor(), output.left()) !=
            std::size_t(-1))
            break;
        if (errno == E2BIG) {
            output.grow();
            continue;
        }
        const std::size_t at = std::size_t(input - begin);
        if (at >= source.size() || inputLeft == 0)
            break;
        // The character at the input cannot be written in this set.
        char32_t code = 0xFFFD;
        std::size_t length = utf8Length(source, at, &code);
        length = std::min(std::max<std::size_t>(length, 1), inputLeft);
        if (listed.insert(code).second)
            result.failed.push_back(code);
        input += length;
        inputLeft -= length;
    }
    finishOutput(converter.handle(), output);
    result.bytes = output.take();
    return result;
}

// A character fits a set when the converter takes it and its bytes read back
// as the same character (Shift_JIS writes "\" as 0x5C, which reads as the yen sign).
bool characterFits(char32_t code, const TableCharacterSet& set) {
    std::string utf8;
    codepage::appendUtf8(utf8, code);
    const Conversion encoded = encodeInTableSet(utf8, set);
    if (!encoded.failed.empty())
        return false;
    const DecodedBody decoded = decodeInTableSet(encoded.bytes, set);
    return decoded.exact && decoded.text == utf8;
}

} // namespace

DecodedBody decodeBody(std::string_view bytes, std::string_view characterSet) {
    const std::optional<TableCharacterSet> set = tableCharacterSet(characterSet);
    DecodedBody decoded = set ? decodeInTableSet(bytes, *set)
                              : DecodedBody{codepage::toUnicodeUtf8(bytes), true, 0};
    decoded.text = withLineBreaks(decoded.text, "\n");
    return decoded;
}

EncodedBody encodeBody(std::string_view text, std::string_view characterSet) {
    std::string source = withLineBreaks(text, "\r\n");
    if (!isWellFormedUtf8(source))
        source = wellFormedUtf8(source);
    EncodedBody encoded;
    std::unordered_set<char32_t> seen;
    for (std::size_t at = 0; at < source.size();) {
        char32_t code = 0;
        at += utf8Length(source, at, &code);
        if (isControlCharacter(code) && seen.insert(code).second)
            encoded.controlCharacters.push_back(code);
    }
    const std::optional<TableCharacterSet> set = tableCharacterSet(characterSet);
    if (!set) {
        encoded.bytes = codepage::fromUtf8(source);
        return encoded;
    }
    Conversion conversion = encodeInTableSet(source, *set);
    encoded.bytes = std::move(conversion.bytes);
    // The quick proof: the whole text reads back unchanged. Otherwise every
    // distinct character is tried on its own to name the ones that do not fit.
    const DecodedBody back = decodeInTableSet(encoded.bytes, *set);
    if (conversion.failed.empty() && back.exact && back.text == source)
        return encoded;
    std::unordered_set<char32_t> tried;
    for (std::size_t at = 0; at < source.size();) {
        char32_t code = 0;
        at += utf8Length(source, at, &code);
        if (isControlCharacter(code) || !tried.insert(code).second)
            continue;
        if (!characterFits(code, *set))
            encoded.unrepresentable.push_back(code);
    }
    return encoded;
}

std::string withoutControlCharacters(std::string_view text) {
    const std::string source = isWellFormedUtf8(text) ? std::string(text) : wellFormedUtf8(text);
    std::string kept;
    kept.reserve(source.size());
    for (std::size_t at = 0; at < source.size();) {
        char32_t code = 0;
        const std::size_t length = utf8Length(source, at, &code);
        if (!isControlCharacter(code))
            kept.append(source, at, length);
        at += length;
    }
    return kept;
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
        // A control character has no picture, and the code page may have none
        // for the character: it is named by its code alone.
        std::string utf8;
        codepage::appendUtf8(utf8, code);
        const std::string shown = codepage::fromUtf8(utf8);
        if (code >= 0x20 && !(code >= 0x7F && code < 0xA0) && codepage::toUnicodeUtf8(shown) == utf8)
            list += "\"" + shown + "\" (" + number + ")";
        else
            list += number;
    }
    return list;
}

} // namespace postvane
