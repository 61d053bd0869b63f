/*
 * Cuts pasted text and file contents into address tokens using one byte classification table.
 * Pasted text is trimmed and lower-cased whole. Files go through ImportTokenizer, which carries a
 * token that spans pieces in m_token, counts lines at LF, skips a leading byte-order mark and
 * cleans each finished token before handing it to the visitor. A byte classed as binary stops the
 * tokenizer for good.
 */
#include "data/address_tokens.h"

#include <algorithm>
#include <array>

namespace postvane {
namespace {

enum ByteKind : unsigned char { Token, Separator, Binary };

constexpr std::array<unsigned char, 256> byteKinds() {
    // Zero-initialised, so every byte not set below is a Token byte, including DEL and all bytes
    // from 0x80; that keeps the bytes of non-ASCII characters inside tokens.
    std::array<unsigned char, 256> kinds{};
    for (int byte = 0; byte < 0x20; ++byte)
        kinds[byte] = Binary;
    for (int byte : {int('\t'), int('\v'), int('\f'), 0x1a, 0x1b})
        kinds[byte] = Token;
    for (int byte : {';', ',', ' ', '\r', '\n'})
        kinds[byte] = Separator;
    return kinds;
}

constexpr std::array<unsigned char, 256> kByteKinds = byteKinds();
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

unsigned char kindOf(char byte) {
    return kByteKinds[static_cast<unsigned char>(byte)];
}

void lowerInPlace(std::string& text) {
    for (char& byte : text)
        if (byte >= 'A' && byte <= 'Z')
            byte = char(byte - 'A' + 'a');
}

// cleanImportToken without copying: the stripped token itself when it holds no
// upper-case letter, else its lower-case form in `buffer` (kept by the caller, so
// a long import does not allocate once per token).
std::string_view cleanImportTokenView(std::string_view token, std::string& buffer) {
    const auto strip = [](char byte) { return byte == '"' || byte == ' '; };
    while (!token.empty() && strip(token.front()))
        token.remove_prefix(1);
    while (!token.empty() && strip(token.back()))
        token.remove_suffix(1);
    const auto upper = [](char byte) { return byte >= 'A' && byte <= 'Z'; };
    if (std::none_of(token.begin(), token.end(), upper))
        return token;
    // The returned view then points into buffer and stays valid only until the next call with the
    // same buffer.
    buffer.assign(token);
    lowerInPlace(buffer);
    return buffer;
}

} // namespace

bool isAddressSeparator(char byte) {
    return kindOf(byte) == Separator;
}

std::string toLowerAscii(std::string_view text) {
    std::string lower(text);
    lowerInPlace(lower);
    return lower;
}

std::string trimPastedText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isAddressSeparator(text[begin]))
        ++begin;
    while (end > begin && isAddressSeparator(text[end - 1]))
        --end;
    return toLowerAscii(text.substr(begin, end - begin));
}

std::size_t leadingLineCount(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size() && isAddressSeparator(text[at]); ++at)
        lines += text[at] == '\n' ? 1 : 0;
    return lines;
}

std::string cleanImportToken(std::string_view token) {
    std::string buffer;
    return std::string(cleanImportTokenView(token, buffer));
}

bool ImportTokenizer::feed(std::string_view bytes, const Visit& visit) {
    if (m_spent)
        return false;
    // The byte-order mark may itself arrive in pieces; it is only ever at the start.
    while (m_fed < kUtf8ByteOrderMark.size() && !bytes.empty()) {
        // A mismatch means the file has no mark: the bytes that matched so far belong to the first
        // token, so they are put back and carried.
        if (bytes.front() != kUtf8ByteOrderMark[m_fed]) {
            m_token.append(kUtf8ByteOrderMark.substr(0, m_fed));
            m_carrying = !m_token.empty();
            m_fed = kUtf8ByteOrderMark.size();
            break;
        }
        bytes.remove_prefix(1);
        ++m_fed;
    }
    std::size_t begin = 0; // start of the current token's bytes in this piece
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned char kind = kindOf(bytes[at]);
        if (kind == Token)
            continue;
        if (kind == Binary) {
            m_spent = true;
            return false;
        }
        // These are the token's bytes in this piece. When the token began in an earlier piece they
        // complete m_token; otherwise the view is visited without a copy.
        const std::string_view piece = bytes.substr(begin, at - begin);
        if (m_carrying) { // the token began in an earlier piece
            if (!m_tooLong)
                m_token.append(piece);
            endToken(m_token, visit);
        } else {
            endToken(piece, visit);
        }
        begin = at + 1;
        if (bytes[at] == '\n')
            ++m_line;
    }
    m_fed += bytes.size();
    const std::string_view rest = bytes.substr(begin);
    if (!rest.empty()) {
        if (!m_tooLong)
            m_token.append(rest);
        m_carrying = true;
    }
    // Once the carried start passes the limit it is thrown away, and later bytes of that token are
    // not stored, so memory stays bounded; endToken then drops the token.
    if (m_token.size() > kMaxImportTokenLength) {
        m_tooLong = true;
        m_token.clear();
    }
    return true;
}

void ImportTokenizer::finish(const Visit& visit) {
    if (!m_spent && m_carrying)
        endToken(m_token, visit);
}

void ImportTokenizer::endToken(std::string_view token, const Visit& visit) {
    if (!m_tooLong && token.size() <= kMaxImportTokenLength) {
        const std::string_view clean = cleanImportTokenView(token, m_clean);
        // A token of nothing but quotes and spaces, or the empty text between two adjacent
        // separators, is not visited.
        if (!clean.empty())
            visit(clean);
    }
    m_token.clear();
    m_tooLong = false;
    m_carrying = false;
}

} // namespace postvane
