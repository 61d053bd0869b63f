// smtp_reply: reading and judging SMTP replies.
//
//   SmtpReplyOk(reply, code)   true when the reply's code - up to three digits after
//                              any leading blanks, 0 when it starts with none - lies
//                              between code and code + 99 (200: 2xx, 300: 3xx)
//   SmtpReplyReader            turns received bytes into complete RFC 5321 replies:
//                              lines end at LF (CR removed), continuation lines
//                              ("250-") run up to the final line ("250 ", or any line
//                              that is not a continuation). A reply that arrives in
//                              pieces is assembled; bytes after its final line wait
//                              for the next reply. The server is not trusted: lines
//                              are cut at kMaxReplyLineLength, lines past
//                              kMaxReplyLines are read but dropped, and control
//                              characters are shown as "?".
//     feed(bytes)              adds received bytes
//     complete()               a whole reply is in
//     take()                   the reply's lines joined by CR LF (at the end of the
//                              stream or a time-out: whatever arrived, a partial last
//                              line included) and starts on the next reply
//     hasData()                anything received and not yet taken
// Not thread-safe; one reader per connection.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::size_t kMaxReplyLineLength = 1000;
inline constexpr std::size_t kMaxReplyLines = 200;

bool SmtpReplyOk(std::string_view reply, int code);

class SmtpReplyReader {
public:
    void feed(std::string_view bytes);
    bool complete() const { return m_complete; }
    std::string take();
    bool hasData() const { return !m_pending.empty() || !m_lines.empty() || m_lineStarted; }

private:
    void process();
    void addToLine(std::string_view bytes);
    void endLine();

    std::string m_pending; // received, not yet split into lines
    std::vector<std::string> m_lines;
    std::string m_line; // the line being received
    bool m_lineStarted = false;
    bool m_complete = false;
};

} // namespace postvane
