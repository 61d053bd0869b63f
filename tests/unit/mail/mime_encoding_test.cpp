/*
 * Exercises the MIME header and body encoders against exact expected strings. It covers encoded
 * words, unstructured header text, header folding, extended parameters and quoted-printable. It
 * also covers the choice of transfer encoding, HTML-to-text conversion, inserting tag text into
 * HTML, and DKIM relaxed canonicalisation. Results are either compared byte for byte or decoded
 * again, and crLfLines splits output into the lines whose lengths are limited.
 */
#include "mail/mime_encoding.h"

#include "mail/base64.h"
#include "mail/dkim_signer.h"
#include "mail/mime_html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// Splits on CRLF only. The piece after the last CRLF is always added, so text ending in CRLF
// yields a final empty line and empty text yields one empty line.
std::vector<std::string> crLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST(EncodedWords, StayShortAndNeverSplitACharacter) {
    // Mixes four-byte and two-byte UTF-8 characters with 60 ASCII letters, so word limits fall
    // near multi-byte sequences.
    const std::string text = "\xF0\x9F\x98\x80 Gr\xC3\xBC\xC3\x9F" "e " + std::string(60, 'x') +
                             "\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::string words = encodedWords(text, "UTF-8");
    std::string decoded;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string::npos)
            end = words.size();
        const std::string word = words.substr(start, end - start);
        EXPECT_LE(word.size(), 66u);
        ASSERT_EQ(word.rfind("=?UTF-8?B?", 0), 0u);
        // Strips the 10-character =?UTF-8?B? prefix and the 2-character ?= suffix before decoding;
        // each decoded piece must be valid UTF-8 on its own, which fails if a character was split.
        const std::string piece = Base64Decode(word.substr(10, word.size() - 12));
        EXPECT_TRUE(isValidUtf8(piece)) << word;
        decoded += piece;
        start = end + 1;
    }
    EXPECT_EQ(decoded, text);
}

TEST(UnstructuredText, AsciiStaysAndLookalikesAreEncoded) {
    EXPECT_EQ(unstructuredText("Spring news", ""), "Spring news");
    // A line break becomes one blank, and text that begins like an encoded word is itself encoded.
    // A byte that is not valid UTF-8 is labelled windows-1252 when no charset is given, and valid
    // UTF-8 stays UTF-8 even when ISO-8859-1 is passed.
    EXPECT_EQ(unstructuredText("a\r\nb", ""), "a b");
    EXPECT_EQ(unstructuredText("=?x?", ""), "=?UTF-8?B?PT94Pw==?=");
    EXPECT_EQ(unstructuredText("Caf\xe9", ""), "=?windows-1252?B?Q2Fm6Q==?=");
    EXPECT_EQ(unstructuredText("Caf\xc3\xa9", "ISO-8859-1"), "=?UTF-8?B?Q2Fmw6k=?=");
}

TEST(FoldedField, BreaksAtBlanksBeforeColumn78) {
    std::string value;
    for (int word = 0; word < 30; ++word)
        value += "word" + std::to_string(word) + " ";
    value.pop_back();
    const std::string field = foldedField("X-Words", value);
    for (const std::string& line : crLfLines(field))
        EXPECT_LE(line.size(), 78u) << line;
    std::string unfolded = field;
    // Removing only the CRLFs must restore the field, so folding inserts breaks before existing
    // blanks and never adds or drops a blank.
    for (std::size_t at; (at = unfolded.find("\r\n")) != std::string::npos;)
        unfolded.erase(at, 2);
    EXPECT_EQ(unfolded, "X-Words: " + value);
    EXPECT_EQ(foldedField("X-Short", "a  b"), "X-Short: a  b");
}

TEST(Parameter, QuotesShortAsciiAndContinuesLongNames) {
    EXPECT_EQ(parameter("filename", "a \"b\".txt"), "filename=\"a \\\"b\\\".txt\"");
    EXPECT_EQ(parameter("filename", "\xC3\xA4.txt"), "filename*=utf-8''%C3%A4.txt");
    // A byte that is not valid UTF-8 gets the iso-8859-1 label instead of utf-8.
    EXPECT_EQ(parameter("filename", "\xE4.txt"), "filename*=iso-8859-1''%E4.txt");
    const std::string longName(70, 'n');
    // A piece holds 60 characters; only the first piece carries the charset prefix.
    EXPECT_EQ(parameter("filename", longName), "filename*0*=utf-8''" + std::string(60, 'n') +
                                                   "; filename*1*=" + std::string(10, 'n'));
    // An escape is never cut between two pieces.
    const std::string escapes = parameter("name", std::string(59, 'n') + "\xC3\xA4");
    EXPECT_EQ(escapes, "name*0*=utf-8''" + std::string(59, 'n') + "; name*1*=%C3%A4");
}

TEST(QuotedPrintable, KeepsLinesShortAndBytesExact) {
    const std::string text = std::string(100, 'a') + "=\xfc \r\nFrom me\r\ntrailing \r\n";
    const std::string encoded = quotedPrintable(text);
    for (const std::string& line : crLfLines(encoded)) {
        EXPECT_LE(line.size(), 76u) << line;
        EXPECT_TRUE(isAscii(line));
    }
    // = becomes =3D, byte 0xFC becomes =FC, and a blank before a line end becomes =20. An F
    // starting a line becomes =46, so no line begins with From; the 100 letters force a soft
    // break.
    EXPECT_NE(encoded.find("=3D=FC=20\r\n=46rom me\r\ntrailing=20"), std::string::npos) << encoded;
}

TEST(TextEncoding, SevenBitEightBitOrQuotedPrintable) {
    EXPECT_EQ(textEncoding(shapeOf("abc\r\n"), false), TransferEncoding::SevenBit);
    EXPECT_EQ(textEncoding(shapeOf("\xe9"), true), TransferEncoding::EightBit);
    EXPECT_EQ(textEncoding(shapeOf("\xe9"), false), TransferEncoding::QuotedPrintable);
    // A 999-character line needs quoted-printable even when eight-bit is allowed, while lines of
    // 998 plus CRLF still pass as seven-bit; a high byte is sent eight-bit only when the second
    // argument is true.
    EXPECT_EQ(textEncoding(shapeOf(std::string(999, 'a')), true), TransferEncoding::QuotedPrintable);
    EXPECT_EQ(textEncoding(shapeOf(std::string(998, 'a') + "\r\n" + std::string(998, 'b')), false),
              TransferEncoding::SevenBit);
}

TEST(HtmlToText, KeepsWordsLinksAndParagraphs) {
    const std::string html =
        "<html><head><title>T</title><style>p{}</style></head><body>"
        "<h1>News</h1><p>Fish &amp; chips&nbsp;at <a href='https://x.test/a'>our shop</a>.</p>"
        "<ul><li>one</li><li>two</li></ul><script>alert(1)</script>"
        "<p>Caf&eacute; &#233; &#x20AC;</p></body></html>";
    // Title, style and script content are dropped, and headings and paragraphs end with a blank
    // line. A link's address follows its text in brackets, and list items start with a dash.
    // &eacute; is kept as written, while numeric references become UTF-8 when the second argument
    // is true.
    EXPECT_EQ(htmlToText(html, true),
              "News\r\n\r\nFish & chips at our shop (https://x.test/a).\r\n\r\n- one\r\n- two\r\n"
              "\r\nCaf&eacute; \xC3\xA9 \xE2\x82\xAC\r\n");
    // With false, a numeric reference becomes a single Latin-1 byte, and a character outside
    // Latin-1, such as the euro sign, becomes ?.
    EXPECT_EQ(htmlToText("<p>&#233;&#8364;</p>", false), "\xE9?\r\n");
}

TEST(HtmlWithTagText, GoesBeforeTheBodyEndOrAtTheEnd) {
    // The text is escaped, its CRLFs become <br>, and it is wrapped in a paragraph on its own line
    // just before the body end tag. Without such a tag it goes at the end, and a lone dot adds
    // nothing.
    EXPECT_EQ(htmlWithTagText("<html><BODY>x</BODY></html>", "a<b\r\nc"),
              "<html><BODY>x\r\n<p>a&lt;b<br>c</p>\r\n</BODY></html>");
    EXPECT_EQ(htmlWithTagText("<b>x</b>", "t"), "<b>x</b>\r\n<p>t</p>\r\n");
    EXPECT_EQ(htmlWithTagText("<b>x</b>", "."), "<b>x</b>");
}

TEST(DkimCanonical, RelaxedBodyAndHeaderFollowTheStandardExample) {
    // The relaxed example of RFC 6376 section 3.4.5.
    EXPECT_EQ(relaxedHeaderField("A: X"), "a:X\r\n");
    EXPECT_EQ(relaxedHeaderField("B : Y\t\r\n\tZ  "), "b:Y Z\r\n");
    const std::string body = " C \r\nD \t E\r\n\r\n\r\n";
    // The relaxed body form drops trailing whitespace on each line, folds inner runs to one blank
    // and removes empty lines at the end, so both bodies hash alike.
    EXPECT_EQ(dkimBodyHash(body), dkimBodyHash(" C\r\nD E\r\n"));
    EXPECT_EQ(dkimBodyHash(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(dkimBodyHash("\r\n\r\n"), dkimBodyHash(""));
    // X-Other is dropped; the rest are lowercased and joined by colons in the order from, to,
    // subject, list-unsubscribe-post, not the order given.
    EXPECT_EQ(dkimSignedNames({"From: a", "X-Other: b", "Subject: c", "To: d",
                               "List-Unsubscribe-Post: e"}),
              "from:to:subject:list-unsubscribe-post");
}

} // namespace
} // namespace postvane
