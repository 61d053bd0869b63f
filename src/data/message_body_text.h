// message_body_text: a message body between its stored bytes, written in the
// message's own character set, and the text a person reads and types (UTF-8 with
// "\n" line breaks). All conversions go through iconv.
//
//   decodeBody(bytes, characterSet)
//        the text of the stored bytes read in `characterSet`: CR LF and lone CR
//        become "\n"; a byte sequence the set does not define becomes U+FFFD,
//        counts in `undecodable` and makes `exact` false. The text is always
//        well-formed UTF-8 whatever the converter gives. Only the sets of the
//        character-set table reach the converter (message_charsets.h); any other
//        name is read as the program's code page.
//   encodeBody(text, characterSet)
//        the bytes of `text` in `characterSet`, every line break ("\n", CR LF or
//        lone CR) written as CR LF; stateful sets (ISO-2022-JP, UTF-7) end in their
//        initial state, UTF-16 begins with a byte-order mark. A character fits the
//        set only when its bytes read back as the same character. A character that
//        does not fit is never replaced silently: it is listed (each character once,
//        in text order) in `unrepresentable`. Control characters other than Tab,
//        CR and LF (C0, DEL, C1) are listed in `controlCharacters` instead - they
//        are no text and can change the meaning of the bytes around them. With
//        either list non-empty `bytes` is only a best effort. Broken UTF-8 in
//        `text` is taken as U+FFFD. A name outside the table is written in the
//        program's code page.
//   withoutControlCharacters(text)
//        the text without the characters encodeBody lists as control characters
//   characterList(characters, maximum)
//        the characters as a code-page text for people (a message box shows it):
//        each one in quotes followed by its code ("\"€\" (U+20AC)"), or its code
//        alone when the code page cannot show it or it is a control character;
//        separated by ", ", at most `maximum` of them and then ", ..."
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct DecodedBody {
    std::string text; // UTF-8, "\n" line breaks
    bool exact = true;
    std::size_t undecodable = 0; // byte sequences shown as U+FFFD
};

struct EncodedBody {
    std::string bytes;
    std::vector<char32_t> unrepresentable;
    std::vector<char32_t> controlCharacters;
    bool complete() const { return unrepresentable.empty() && controlCharacters.empty(); }
};

DecodedBody decodeBody(std::string_view bytes, std::string_view characterSet);
EncodedBody encodeBody(std::string_view text, std::string_view characterSet);
std::string withoutControlCharacters(std::string_view text);
std::string characterList(const std::vector<char32_t>& characters, std::size_t maximum);

} // namespace postvane
