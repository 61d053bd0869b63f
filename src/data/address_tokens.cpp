#include "data/address_tokens.h"

#include <array>

namespace postvane {
namespace {

enum ByteKind : unsigned char { Token, Separator, Binary };

constexpr std::array<unsigned char, 256> byteKinds() {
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

// cleanImportToken into a buffer the caller keeps, so a long import does not
// allocate once per token.
void cleanImportTokenInto(std::string& clean, std::string_view token) {
    const auto strip = [](char byte) { return byte == '"' || byte == ' '; };
    while (!token.empty() && strip(token.front()))
        token.remove_prefix(1);
    while (!token.empty() && strip(token.back()))
        token.remove_suffix(1);
    clean.assign(token);
    lowerInPlace(clean);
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

std::string cleanImportToken(std::string_view token) {
    std::string clean;
    cleanImportTokenInto(clean, token);
    return clean;
}

bool ImportTokenizer::feed(std::string_view bytes, const Visit& visit) {
    if (m_spent)
        return false;
    // The byte-order mark may itself arrive in pieces; it is only ever at the start.
    while (m_fed < kUtf8ByteOrderMark.size() && !bytes.empty()) {
        if (bytes.front() != kUtf8ByteOrderMark[m_fed]) {
            m_token.append(kUtf8ByteOrderMark.substr(0, m_fed));
            m_fed = kUtf8ByteOrderMark.size();
            break;
        }
        bytes.remove_prefix(1);
        ++m_fed;
    }
    std::size_t begin = 0; // start of the token bytes not yet copied
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const unsigned char kind = kindOf(bytes[at]);
        if (kind == Token)
            continue;
        if (kind == Binary) {
            m_spent = true;
            return false;
        }
        if (!m_tooLong)
            m_token.append(bytes.substr(begin, at - begin));
        endToken(visit);
        begin = at + 1;
    }
    if (!m_tooLong)
        m_token.append(bytes.substr(begin));
    m_fed += bytes.size();
    if (m_token.size() > kMaxImportTokenLength) {
        m_tooLong = true;
        m_token.clear();
    }
    return true;
}

void ImportTokenizer::finish(const Visit& visit) {
    if (!m_spent)
        endToken(visit);
}

void ImportTokenizer::endToken(const Visit& visit) {
    if (!m_tooLong && m_token.size() <= kMaxImportTokenLength) {
        cleanImportTokenInto(m_clean, m_token);
        if (!m_clean.empty())
            visit(m_clean);
    }
    m_token.clear();
    m_tooLong = false;
}

} // namespace postvane
