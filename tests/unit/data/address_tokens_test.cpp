// How pasted text and import files are cut into addresses: the separators, the
// cleaning of import tokens, and a file read in pieces giving the same tokens
// wherever the pieces end.
#include "data/address_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// Collects each token that forEachPasteToken passes to its callback, in order, so one vector
// comparison checks the whole split. An empty text still yields one empty token, as the last case
// of the split test expects.
std::vector<std::string> pasteTokens(std::string_view text) {
    std::vector<std::string> tokens;
    forEachPasteToken(text, [&tokens](std::string_view token) { tokens.emplace_back(token); });
    return tokens;
}

// The outcome of one import run: the tokens seen, and whether every feed was accepted as text.
// text stays true when no piece is fed at all, as happens with an empty file.
struct Tokenized {
    std::vector<std::string> tokens;
    bool text = true;
};

// The file fed in pieces of `piece` bytes (0: all at once).
Tokenized importTokens(std::string_view file, std::size_t piece = 0) {
    Tokenized result;
    ImportTokenizer tokenizer;
    const ImportTokenizer::Visit visit = [&result](std::string_view token) {
        result.tokens.emplace_back(token);
    };
    // With piece 0 the step is one past the file's size, so the loop below feeds the whole file in
    // one call and then ends.
    if (piece == 0)
        piece = file.size() + 1;
    // Feeding stops at the first piece the tokenizer rejects, and finish is then skipped, so no
    // token after binary data is collected.
    for (std::size_t at = 0; at < file.size() && result.text; at += piece)
        result.text = tokenizer.feed(file.substr(at, piece), visit);
    // finish hands over the token still held after the last piece, such as the last address of a
    // file with no line break at its end.
    if (result.text)
        tokenizer.finish(visit);
    return result;
}

// Only separators at either end are removed; the ", " between two addresses stays, as the second
// case shows.
TEST(AddressTokens, TrimmedPasteTextLosesOuterSeparatorsAndCase) {
    struct Case {
        std::string clipboard;
        std::string trimmed;
    };
    const std::vector<Case> cases = {
        {"Ann@Example.ORG", "ann@example.org"},
        {" ;,\r\nann@x.org, bob@y.org;\r\n ", "ann@x.org, bob@y.org"},
        {";;, \r\n", ""},
        {"", ""},
        {"\"Ann\" <ANN@X.ORG>", "\"ann\" <ann@x.org>"}, // quotes stay for paste
        {"\tann@x.org\t", "\tann@x.org\t"},            // a tab is no separator
        {"J\xC9R\xD4ME@X.ORG", "j\xC9r\xD4me@x.org"},   // only A-Z are lowered
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimPastedText(c.clipboard), c.trimmed) << c.clipboard;
}

TEST(AddressTokens, PasteTokensSplitAtEverySeparatorKeepingEmptyOnes) {
    EXPECT_EQ(pasteTokens("a@x.org"), (std::vector<std::string>{"a@x.org"}));
    EXPECT_EQ(pasteTokens("a@x.org;b@y.org,c@z.org d@w.org\re@v.org\nf@u.org"),
              (std::vector<std::string>{"a@x.org", "b@y.org", "c@z.org", "d@w.org", "e@v.org",
                                        "f@u.org"}));
    // Each separator ends a token on its own, so the comma and the space give an empty token
    // between them. Quotes stay in paste tokens.
    EXPECT_EQ(pasteTokens("a@x.org, \"b@y.org\""),
              (std::vector<std::string>{"a@x.org", "", "\"b@y.org\""}));
    EXPECT_EQ(pasteTokens(""), (std::vector<std::string>{""}));
}

// Unlike paste tokens, import tokens lose their quotes and letter case, and empty tokens are
// dropped. "E-mail Address" is also split at its space into two tokens.
TEST(AddressTokens, ImportTokensAreCleaned) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"one per line, CR LF", "a@x.org\r\nb@y.org\r\n", {"a@x.org", "b@y.org"}},
        {"one per line, LF", "a@x.org\nb@y.org", {"a@x.org", "b@y.org"}},
        {"one per line, CR", "a@x.org\rb@y.org\r", {"a@x.org", "b@y.org"}},
        {"quoted two-column CSV",
         "\"Name\",\"E-mail Address\"\r\n\"Ann Lee\",\"ANN@X.ORG\"\r\n",
         {"name", "e-mail", "address", "ann", "lee", "ann@x.org"}},
        {"mixed separators", "a@x.org;b@y.org, c@z.org ;d@w.org", {"a@x.org", "b@y.org",
                                                                   "c@z.org", "d@w.org"}},
        {"quotes around and inside", "\"\"a@x.org\"\",x\"y@z.org", {"a@x.org", "x\"y@z.org"}},
        {"separators only", ";;,, \r\n\r\n", {}},
        {"empty file", "", {}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "a@x.org\r\n", {"a@x.org"}},
        {"a mark only at the start", "a@x.org,\xEF\xBB\xBF" "b@y.org",
         {"a@x.org", "\xEF\xBB\xBF" "b@y.org"}},
        {"not a whole mark", "\xEF\xBB" "a@x.org", {"\xEF\xBB" "a@x.org"}},
        {"tab, form feed and DOS end of file are text", "a\t@x.org\f\x1a",
         {"a\t@x.org\f\x1a"}},
    };
    for (const Case& c : cases) {
        // Each file is also fed 1, 2 and 5 bytes at a time. A CR LF pair, a quote or the
        // three-byte mark cut across two feeds must still give the same tokens as a single feed.
        for (std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(5)}) {
            const Tokenized result = importTokens(c.file, piece);
            EXPECT_TRUE(result.text) << c.name;
            EXPECT_EQ(result.tokens, c.tokens) << c.name << ", pieces of " << piece;
        }
    }
}

// Each file holds a byte that the tokenizer takes as binary. feed must return false however the
// bytes are split into pieces.
TEST(AddressTokens, BinaryBytesEndTheImport) {
    const std::vector<std::string> files = {
        std::string("a@x.org\r\nb@y.org\0c@z.org", 24),
        "\x89PNG\r\n\x1a\n\x01\x02",
        "a@x.org\x08",
        std::string("\xFF\xFE" "a\0@\0", 6), // UTF-16
    };
    for (const std::string& file : files) {
        for (std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
            ImportTokenizer tokenizer;
            bool text = true;
            // With piece 0 the step and the length are both the file's size, giving one feed.
            // Otherwise feeding stops at the first false.
            for (std::size_t at = 0; at < file.size() && text; at += piece == 0 ? file.size() : piece)
                text = tokenizer.feed(file.substr(at, piece == 0 ? file.size() : piece),
                                      [](std::string_view) {});
            EXPECT_FALSE(text) << "pieces of " << piece;
            // Once a feed has failed, the tokenizer refuses even plain text afterwards.
            EXPECT_FALSE(tokenizer.feed("a@x.org", [](std::string_view) {})); // spent
        }
    }
}

// longAddress is kMaxImportTokenLength + 6 bytes, over the limit, while fitting is exactly
// kMaxImportTokenLength bytes. The long token must vanish entirely rather than be cut, and its
// neighbours must be kept.
TEST(AddressTokens, OverlongTokensAreDroppedWhole) {
    const std::string longLocal(kMaxImportTokenLength, 'a');
    const std::string longAddress = longLocal + "@x.org"; // longer than the limit
    const std::string fitting = std::string(kMaxImportTokenLength - 6, 'b') + "@x.org";
    const std::string file = "a@x.org," + longAddress + "\r\n" + fitting + ",c@z.org";
    // Pieces of 7 and 1000 bytes cut the tokens at different points, so the length of a token must
    // be counted across feeds.
    for (std::size_t piece : {std::size_t(0), std::size_t(7), std::size_t(1000)}) {
        const Tokenized result = importTokens(file, piece);
        EXPECT_EQ(result.tokens, (std::vector<std::string>{"a@x.org", fitting, "c@z.org"}))
            << "pieces of " << piece;
    }
}

} // namespace
} // namespace postvane
