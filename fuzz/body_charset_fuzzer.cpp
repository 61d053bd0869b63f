// A message body between its stored bytes and the text a person edits, in each
// character set of the editor's list (the first input byte chooses the set).
// Invariants:
//   - decoded text is well-formed UTF-8;
//   - stored bytes that decode exactly encode back to the same bytes (sets without
//     shift states or byte-order marks, every line break CR LF, no control
//     characters) - opening and saving a message changes nothing;
//   - typed text that the encoder says fits reads back as the same text.
#include "fuzz_check.h"

#include "data/message_body_text.h"
#include "data/message_charsets.h"

#include <string>
#include <vector>

using namespace postvane;

namespace {

std::vector<std::string> tableCodes() {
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

bool isStateless(std::string_view code) {
    return code != "ISO-2022-JP" && code != "UTF-7" && code != "UTF-16";
}

// Control characters other than Tab, CR and LF.
bool hasOtherControls(std::string_view text) {
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if ((value < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || value == 0x7F)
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
    static const std::vector<std::string> codes = tableCodes();
    fuzz::FuzzInput input(data, size);
    const std::string& code = codes[input.choose(codes.size())];
    const std::string_view bytes = input.rest();

    const DecodedBody decoded = decodeBody(bytes, code);
    FUZZ_CHECK(fuzz::isValidUtf8(decoded.text), "decoded text is UTF-8");
    if (decoded.exact && isStateless(code) && onlyCrLfBreaks(bytes) && !hasOtherControls(bytes)) {
        const EncodedBody encoded = encodeBody(decoded.text, code);
        FUZZ_CHECK(encoded.complete(), "exactly decoded text fits its set");
        FUZZ_CHECK(encoded.bytes == bytes, "opening and saving keeps the bytes");
    }

    if (fuzz::isValidUtf8(bytes) && !hasOtherControls(bytes)) {
        const EncodedBody typed = encodeBody(bytes, code);
        if (typed.complete()) {
            const DecodedBody back = decodeBody(typed.bytes, code);
            FUZZ_CHECK(back.exact, "text that fits decodes exactly");
            FUZZ_CHECK(back.text == withNewlines(bytes), "text that fits reads back the same");
        }
    }
    return 0;
}
