// smtp_channel: the byte level of one SMTP connection - a buffered line writer and
// the reply reader (smtp_reply) over a TcpConnection.
//
//   SmtpChannel::open(host, port, timeoutMs)
//                        connects within the time-out; nullopt when it cannot
//   writeLine(line, stuffing)
//                        queues the line and CR LF; a CR or LF inside the line goes
//                        out as a blank, so no bare CR or LF is ever sent. With
//                        DotStuffing::On a line starting with "." gets one more "."
//                        in front (message content). The queue is sent when it
//                        passes kWriteBufferSize and before every reply read.
//   flush()              sends what is queued; false once a send has failed (the
//                        peer is gone); later lines are then dropped
//   readReply()          flushes, then waits for one complete reply, at most the
//                        time-out for the whole reply; returns its lines joined by
//                        CR LF, or "" when nothing arrived (time-out or closed)
//   discardWaiting()     drops reply bytes already received or waiting, without waiting
//   localIpv4()          dotted local address of the connection, "" when not IPv4
//   isOpen() / close()
// One thread at a time. Movable, not copyable.
#pragma once

#include "mail/smtp_reply.h"
#include "platform/tcp_client.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kWriteBufferSize = 64 * 1024;

enum class DotStuffing { Off, On };

class SmtpChannel {
public:
    static std::optional<SmtpChannel> open(const std::string& host, int port, int timeoutMs);

    void writeLine(std::string_view line, DotStuffing stuffing = DotStuffing::Off);
    bool flush();
    std::string readReply();
    void discardWaiting();
    std::string localIpv4() const { return m_connection.localIpv4(); }
    bool isOpen() const { return m_connection.isOpen(); }
    void close() { m_connection.close(); }
    int timeoutMs() const { return m_timeoutMs; }

private:
    SmtpChannel(TcpConnection connection, int timeoutMs)
        : m_connection(std::move(connection)), m_timeoutMs(timeoutMs) {}

    TcpConnection m_connection;
    int m_timeoutMs;
    std::string m_output;
    bool m_sendFailed = false;
    SmtpReplyReader m_reader;
};

} // namespace postvane
