/*
 * Splits received bytes into lines at LF, drops CR, caps line length and count, and marks a reply
 * complete at its first line that is not a continuation; take joins the lines and resumes
 * splitting the bytes held back after that line. SmtpReplyOk judges a reply only by its leading
 * code.
 */
#include "mail/smtp_reply.h"

namespace postvane {
namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// A continuation line has three digits and "-" after any leading blanks.
bool isContinuationLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || line.size() < start + 4)
        return false;
    // "250-SIZE" and "  250-" count as continuations; "250 OK" and "250" do not.
    return isDigit(line[start]) && isDigit(line[start + 1]) && isDigit(line[start + 2]) &&
           line[start + 3] == '-';
}

char printable(char character) {
    const auto byte = static_cast<unsigned char>(character);
    // Tab and bytes from 0x80 up pass unchanged.
    return (byte < 0x20 && byte != '\t') || byte == 0x7F ? '?' : character;
}

} // namespace

bool SmtpReplyOk(std::string_view reply, int code) {
    std::size_t at = reply.find_first_not_of(' ');
    int value = 0;
    // Reads at most three digits: "250 OK" gives 250, which passes code 200 (200..299); an empty
    // or digitless reply gives 0 and fails.
    for (int digits = 0; digits < 3 && at < reply.size() && isDigit(reply[at]); ++digits, ++at)
        value = value * 10 + (reply[at] - '0');
    return value >= code && value <= code + 99;
}

void SmtpReplyReader::feed(std::string_view bytes) {
    m_pending.append(bytes);
    process();
}

void SmtpReplyReader::process() {
    std::size_t start = 0;
    // Stops at the final line, leaving later bytes in m_pending for the next reply.
    while (!m_complete && start < m_pending.size()) {
        const std::size_t end = m_pending.find('\n', start);
        if (end == std::string::npos) {
            addToLine(std::string_view(m_pending).substr(start));
            start = m_pending.size();
            break;
        }
        addToLine(std::string_view(m_pending).substr(start, end - start));
        endLine();
        start = end + 1;
    }
    m_pending.erase(0, start);
}

void SmtpReplyReader::addToLine(std::string_view bytes) {
    m_lineStarted = true;
    for (const char character : bytes) {
        if (character == '\r')
            continue;
        if (m_line.size() < kMaxReplyLineLength)
            m_line.push_back(printable(character));
    }
}

void SmtpReplyReader::endLine() {
    m_complete = !isContinuationLine(m_line);
    // A line past the cap still decides completion but is not kept.
    if (m_lines.size() < kMaxReplyLines)
        m_lines.push_back(std::move(m_line));
    m_line.clear();
    m_lineStarted = false;
}

std::string SmtpReplyReader::take() {
    if (m_lineStarted && m_lines.size() < kMaxReplyLines)
        m_lines.push_back(std::move(m_line));
    std::string reply;
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        if (index > 0)
            reply += "\r\n";
        reply += m_lines[index];
    }
    m_lines.clear();
    m_line.clear();
    m_lineStarted = false;
    m_complete = false;
    // Splits bytes left over from the previous reply, which may already complete the next one.
    process();
    return reply;
}

} // namespace postvane
