// A message body between its stored bytes and the text a person edits. The input's
// first line names the character set (as an accounts file or a script may store any
// name); the bytes after it are the body.
// Invariants:
//   - decoded text is well-formed UTF-8, whatever the set's name;
//   - stored bytes that decode exactly encode back to the same bytes (sets of the
//     editor's list without shift states or byte-order marks, every line break
//     CR LF, no control characters) - opening and saving a message changes nothing;
//   - typed text that the encoder says fits a set of the list reads back as the
//     same text.
#include "fuzz_check.h"

#include "data/message_body_text.h"
#include "data/message_charsets.h"

#include <string>
#include <vector>

using namespace postvane;

namespace {

std::vector<std::string> tableCodes() {
    // The codes of the editor's list, "Name,Code" entries without the names.
    std::vector<std::string> codes;
    const std::string table =
        characterSetTable(CharacterSetParts::Codes, CharacterSetOrder::Table);
    std::size_t begin = 0;
    while (begin <= table.size()) {
        std::size_t end = table.find('|', begin);
        if (end == std::string::npos)
            end = table.size();
        codes.push_back(table.substr(begin, end - begin));
        begin = end + 1;
    }
    return codes;
}

bool isTableSet(std::string_view code) {
    static const std::vector<std::string> codes = tableCodes();
    for (const std::string& known : codes)
        if (known == code)
            return true;
    return false;
}

// A set of the editor's list whose bytes map one way to characters: no shift
// states, no byte-order mark.
bool isPlainTableSet(std::string_view code) {
    return isTableSet(code) && code != "ISO-2022-JP" && code != "UTF-7" && code != "UTF-16";
}

// Control characters other than Tab, CR and LF in UTF-8 text: C0, DEL and C1
// (U+0080..U+009F, the bytes C2 80..C2 9F) - the editor lists them, never writes them.
bool hasOtherControls(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto value = static_cast<unsigned char>(text[at]);
        if ((value < 0x20 && value != '\t' && value != '\r' && value != '\n') || value == 0x7F)
            return true;
        if (value == 0xC2 && at + 1 < text.size() &&
            static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[at + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// Every CR followed by LF and every LF preceded by CR.
bool onlyCrLfBreaks(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))
            return false;
        if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
            return false;
    }
    return true;
}

// The text with CR LF and lone CR turned into "\n", as the editor holds it.
std::string withNewlines(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            result += '\n';
            if (at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
        } else {
            result += text[at];
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    std::string_view code = input.substr(0, lineEnd);
    if (code.ends_with('\r'))
        code.remove_suffix(1);
    const std::string_view bytes =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    const DecodedBody decoded = decodeBody(bytes, code);
    FUZZ_CHECK(fuzz::isValidUtf8(decoded.text), "decoded text is UTF-8");
    if (decoded.exact && isPlainTableSet(code) && onlyCrLfBreaks(bytes) &&
        !hasOtherControls(decoded.text)) {
        const EncodedBody encoded = encodeBody(decoded.text, code);
        FUZZ_CHECK(encoded.complete(), "exactly decoded text fits its set");
        FUZZ_CHECK(encoded.bytes == bytes, "opening and saving keeps the bytes");
    }

    if (isTableSet(code) && fuzz::isValidUtf8(bytes) && !hasOtherControls(bytes)) {
        const EncodedBody typed = encodeBody(bytes, code);
        if (typed.complete()) {
            const DecodedBody back = decodeBody(typed.bytes, code);
            FUZZ_CHECK(back.exact, "text that fits decodes exactly");
            FUZZ_CHECK(back.text == withNewlines(bytes), "text that fits reads back the same");
        }
    }
    return 0;
}
