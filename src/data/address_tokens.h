// address_tokens: how pasted text and import files are cut into addresses.
//
// Tokens are separated by ";", ",", space, CR and LF.
//
//   isAddressSeparator(byte)     one of the five separators
//   toLowerAscii(text)           the text with A-Z turned into a-z (bytes of other
//                                characters are left alone, whatever the code page)
//   trimPastedText(text)         a clipboard text without leading and trailing
//                                separators, in lower case ("" when nothing is left)
//   forEachPasteToken(text, visit)
//                                every token of a pasted text, as it stands (quotes are
//                                kept); empty tokens between two separators included,
//                                so the number of visits is the paste's progress range
//   cleanImportToken(token)      an import token without leading and trailing double
//                                quotes and spaces, in lower case
//   ImportTokenizer              cuts a file into tokens as it is read piece by piece:
//     feed(bytes, visit)           calls visit(token) for every token completed by these
//                                  bytes (cleaned, never empty); false as soon as a byte
//                                  shows that the file is not text (NUL or a control
//                                  byte other than TAB, LF, VT, FF, CR, SUB and ESC) -
//                                  the tokenizer is then spent
//     finish(visit)                the last token when the file did not end in a separator
//     line()                       the line (from 1, counted at LF) of the token being
//                                  visited; read it inside visit
//   leadingLineCount(text)       the line breaks (LF) among the separators that
//                                trimPastedText removes from the start of `text`
//   A UTF-8 byte-order mark at the very start of the file is skipped. A token longer
//   than kMaxImportTokenLength bytes is dropped whole: no address is cut into pieces
//   that might pass the validity test.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kMaxImportTokenLength = 2047;

bool isAddressSeparator(char byte);
std::string toLowerAscii(std::string_view text);
std::string trimPastedText(std::string_view text);
std::string cleanImportToken(std::string_view token);
std::size_t leadingLineCount(std::string_view text);

template <typename Visit> void forEachPasteToken(std::string_view text, Visit&& visit) {
    std::size_t begin = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isAddressSeparator(text[at])) {
            visit(text.substr(begin, at - begin));
            begin = at + 1;
        }
    }
    visit(text.substr(begin));
}

class ImportTokenizer {
public:
    using Visit = std::function<void(std::string_view token)>;

    [[nodiscard]] bool feed(std::string_view bytes, const Visit& visit);
    void finish(const Visit& visit);
    std::size_t line() const { return m_line; }

private:
    void endToken(std::string_view token, const Visit& visit);

    std::string m_token;      // the start of a token that began in an earlier piece
    std::string m_clean;      // a token in lower case, handed to visit
    bool m_carrying = false;  // a token began in an earlier piece and goes on
    bool m_tooLong = false;   // the token being read is dropped
    std::size_t m_fed = 0;    // bytes seen so far (for the byte-order mark)
    std::size_t m_line = 1;   // the line the next token ends on
    bool m_spent = false;
};

} // namespace postvane
