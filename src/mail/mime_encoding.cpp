/*
 * Turns message text into forms a mail relay carries. Header text is checked for ASCII and UTF-8,
 * then left as it is, quoted or made into base64 encoded words, and foldedField breaks long fields
 * at blanks. Parameters use RFC 2231 percent pieces when they are long or not ASCII. For bodies,
 * shapeOf measures bytes and line lengths, textEncoding picks 7bit, 8bit or quoted-printable from
 * that shape, and quotedPrintable writes the lines with CR LF and soft breaks. randomHex supplies
 * random tokens through OpenSSL's RAND_bytes.
 */
#include "mail/mime_encoding.h"

#include "data/blank_text.h"
#include "mail/base64.h"
#include "mail/mime_header.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace postvane {
namespace {

// Upper-case digits as quoted-printable and percent escapes write them; randomHex lowers them.
constexpr char kHex[] = "0123456789ABCDEF";

// Bytes that RFC 2231 lets stand for themselves in an extended value.
bool isAttributeChar(unsigned char character) {
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
        (character >= '0' && character <= '9'))
        return true;
    return std::string_view("!#$&+-.^_`|~").find(char(character)) != std::string_view::npos;
}

// Length of the UTF-8 sequence a lead byte starts (1 for anything else).
std::size_t utf8Length(unsigned char lead) {
    // Continuation bytes and the leads 0xC0 and 0xC1 give 1, which isValidUtf8 rejects as a lead.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    return 1;
}

void appendHexByte(std::string& out, unsigned char byte, char escape) {
    out.push_back(escape);
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 15]);
}

// One line (no line break inside) in quoted-printable, soft-broken at 76.
void appendQuotedPrintableLine(std::string& out, std::string_view line) {
    // Counts the characters on the current output line since the last soft break.
    std::size_t column = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(line[at]);
        const bool last = at + 1 == line.size();
        std::string token;
        // Printable ASCII other than '=' stays as it is; a blank stays only when more follows,
        // because a blank at the end of a line is encoded.
        const bool literal = (byte >= 33 && byte <= 126 && byte != '=') ||
                             (isBlank(char(byte)) && !last);
        // "From " at the start of a line is changed by some mailbox formats.
        const bool mboxFrom = at == 0 && line.starts_with("From ");
        if (literal && !mboxFrom)
            token.push_back(char(byte));
        else
            appendHexByte(token, byte, '=');
        // The limit is 75 so that the soft break's '=' still fits in 76: at column 74, a
        // three-character "=3D" token (77 > 75) goes after a break.
        if (column + token.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += token.size();
    }
}

} // namespace

bool isAscii(std::string_view text) {
    for (const char character : text)
        if (static_cast<unsigned char>(character) >= 0x80)
            return false;
    return true;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8Length(lead);
        if (length == 1 || at + length > text.size())
            return false;
        // Keeps the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        std::uint32_t code = lead & (0xFF >> (length + 1));
        for (std::size_t next = 1; next < length; ++next) {
            const unsigned char byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        // Smallest code point for each length, which rejects overlong forms: E0 80 80 decodes to
        // 0, below 0x800.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

std::string headerCharset(std::string_view text, std::string_view fallback) {
    if (isValidUtf8(text))
        return "UTF-8";
    return fallback.empty() ? "windows-1252" : std::string(fallback);
}

std::string encodedWords(std::string_view text, std::string_view charset) {
    // Words of at most 66 characters leave room for "Subject: " or a fold's blank.
    const std::size_t overhead = charset.size() + 7; // "=?" charset "?B?" ... "?="
    // Base64 turns 3 bytes into 4 characters. For "UTF-8" the overhead is 12, so (66 - 12) / 4 * 3
    // = 39 bytes, which gives 52 base64 characters and a 64-character word.
    const std::size_t room = overhead < 66 ? (66 - overhead) / 4 * 3 : 3;
    const bool utf8 = charset == "UTF-8" || charset == "utf-8";
    std::string words;
    std::size_t at = 0;
    while (at < text.size()) {
        // The floor of 3 matters when a long charset name leaves room 0, e.g. an overhead of 63
        // gives 3 / 4 * 3 = 0.
        std::size_t end = std::min(text.size(), at + std::max<std::size_t>(room, 3));
        if (utf8 && end < text.size()) {
            // Back up to the start of a character, never below one character.
            std::size_t start = end;
            // Steps back over continuation bytes. If the whole window is one character's tail, the
            // piece takes the full character that starts at `at`.
            while (start > at && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
                --start;
            end = start > at ? start : at + utf8Length(static_cast<unsigned char>(text[at]));
        }
        if (!words.empty())
            words.push_back(' ');
        words += "=?" + std::string(charset) + "?B?" + Base64Encode(text.substr(at, end - at), 0) +
                 "?=";
        at = end;
    }
    return words;
}

std::string unstructuredText(std::string_view text, std::string_view charset) {
    const std::string value = headerValue(text);
    // ASCII holding "=?" is encoded too, so that a reader never decodes it as an encoded word.
    if (isAscii(value) && value.find("=?") == std::string::npos)
        return value;
    return encodedWords(value, headerCharset(value, charset));
}

std::string displayName(std::string_view text, std::string_view charset) {
    const std::string value = headerValue(text);
    if (isAscii(value) && value.find("=?") == std::string::npos)
        return quotedValue(value);
    return encodedWords(value, headerCharset(value, charset));
}

std::string foldedField(std::string_view name, std::string_view value) {
    const std::string full = std::string(name) + ": " + std::string(value);
    // A field of up to 78 characters goes out as it is, with no folds.
    if (full.size() <= kMaxHeaderLine)
        return full;
    // Pieces start at a run of blanks and run to the next blank after a non-blank,
    // so a fold never leaves a line of blanks only.
    std::vector<std::string_view> pieces;
    const std::string_view text(full);
    std::size_t start = 0;
    // A piece ends where a blank follows a non-blank, so "To: a  b" splits into "To:", " a" and "
    // b". Each fold then starts with a blank, as a continuation line needs.
    for (std::size_t at = 1; at < text.size(); ++at)
        if (isBlank(text[at]) && !isBlank(text[at - 1])) {
            pieces.push_back(text.substr(start, at - start));
            start = at;
        }
    pieces.push_back(text.substr(start));
    std::string folded;
    std::size_t column = 0;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        // The first piece always stays on the first line. A piece longer than 78 characters is
        // never split, so such a line can pass the limit.
        if (index > 0 && column + pieces[index].size() > kMaxHeaderLine) {
            folded += "\r\n";
            column = 0;
        }
        folded += pieces[index];
        column += pieces[index].size();
    }
    return folded;
}

std::string parameter(std::string_view name, std::string_view text) {
    const std::string value = headerValue(text);
    // The quoted form is used only for ASCII of at most 60 characters with no control bytes.
    bool plain = isAscii(value) && value.size() <= 60;
    for (const char character : value)
        if (static_cast<unsigned char>(character) < 32 || character == 127)
            plain = false;
    if (plain)
        return std::string(name) + "=" + quotedValue(value);
    std::string encoded;
    for (const char character : value) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (isAttributeChar(byte))
            encoded.push_back(character);
        else
            appendHexByte(encoded, byte, '%');
    }
    // The label depends on whether the value is valid UTF-8; any other value is labelled
    // iso-8859-1.
    const std::string charset = isValidUtf8(value) ? "utf-8''" : "iso-8859-1''";
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < encoded.size()) {
        // Pieces hold up to 60 characters. If the cut would fall inside a %XX escape, the piece
        // ends before the '%', giving a piece of 59 or 58.
        std::size_t end = std::min(encoded.size(), at + 60);
        // Never cut a %XX escape.
        if (end < encoded.size() && end >= at + 1 && encoded[end - 1] == '%')
            end -= 1;
        else if (end < encoded.size() && end >= at + 2 && encoded[end - 2] == '%')
            end -= 2;
        pieces.push_back(encoded.substr(at, end - at));
        at = end;
    }
    if (pieces.size() <= 1)
        return std::string(name) + "*=" + charset + (pieces.empty() ? "" : pieces.front());
    std::string joined;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            joined += "; ";
        // Only the first piece, name*0*, carries the charset prefix; the rest are name*1*, name*2*
        // and so on.
        joined += std::string(name) + "*" + std::to_string(index) + "*=" +
                  (index == 0 ? charset : "") + pieces[index];
    }
    return joined;
}

TextShape shapeOf(std::string_view text) {
    TextShape shape;
    std::size_t line = 0;
    for (const char character : text) {
        const unsigned char byte = static_cast<unsigned char>(character);
        // CR and LF only reset the line count; they are not counted as line length.
        if (character == '\r' || character == '\n') {
            line = 0;
            continue;
        }
        shape.eightBit = shape.eightBit || byte >= 0x80;
        shape.nul = shape.nul || byte == 0;
        shape.longestLine = std::max(shape.longestLine, ++line);
    }
    return shape;
}

TransferEncoding textEncoding(const TextShape& shape, bool eightBitMime) {
    // A NUL or a line over 998 forces quoted-printable even for pure ASCII.
    if (shape.nul || shape.longestLine > kMaxSmtpLine)
        return TransferEncoding::QuotedPrintable;
    if (!shape.eightBit)
        return TransferEncoding::SevenBit;
    return eightBitMime ? TransferEncoding::EightBit : TransferEncoding::QuotedPrintable;
}

const char* transferEncodingName(TransferEncoding encoding) {
    switch (encoding) {
    case TransferEncoding::SevenBit: return "7bit";
    case TransferEncoding::EightBit: return "8bit";
    case TransferEncoding::QuotedPrintable: return "quoted-printable";
    case TransferEncoding::Base64: return "base64";
    }
    // Reached only for a value outside the enum's listed cases.
    return "7bit";
}

std::string quotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t start = 0;
    bool first = true;
    // Puts CR LF between lines but not after the last one, so "a\r\nb\r\n" becomes "a\r\nb" and an
    // empty line in the middle stays empty.
    const auto line = [&](std::string_view content) {
        if (!first)
            out += "\r\n";
        first = false;
        appendQuotedPrintableLine(out, content);
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        line(text.substr(start, at - start));
        // A CR LF pair counts as one break, not as two lines.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        line(text.substr(start));
    return out;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    // If the generator fails, the result is an empty string.
    if (RAND_bytes(random.data(), int(bytes)) != 1)
        return {}; // the generator is seeded by the system; a failure is not expected
    std::string text;
    for (const unsigned char byte : random) {
        text.push_back(char(std::tolower(kHex[byte >> 4])));
        text.push_back(char(std::tolower(kHex[byte & 15])));
    }
    return text;
}

} // namespace postvane
