// smtp_channel: the byte level of one SMTP connection - a buffered line writer and
// the reply reader (smtp_reply) over a TcpConnection, encrypted once startTls has
// run (tls_client).
//
//   SmtpChannel::open(host, port, timeoutMs)
//                        connects within the time-out; nullopt when it cannot
//   writeLine(line, stuffing)
//                        queues the line and CR LF; a CR or LF inside the line goes
//                        out as a blank, so no bare CR or LF is ever sent. With
//                        DotStuffing::On a line starting with "." gets one more "."
//                        in front (message content). The queue is sent when it
//                        passes kWriteBufferSize and before every reply read.
//   writeWire(bytes)     queues bytes already in their wire form (lines ending in
//                        CR LF, dot-stuffed: mime_content's contentWireForm); a
//                        block larger than the queue goes out without a copy
//   flush()              sends what is queued; false once a send has failed (the
//                        peer is gone); later lines are then dropped
//   readReply()          flushes, then waits for one complete reply, at most the
//                        time-out for the whole reply; returns its lines joined by
//                        CR LF, or "" when nothing arrived (time-out or closed)
//   discardWaiting()     drops reply bytes already received or waiting, without waiting
//   localIpv4()          dotted local address of the connection, "" when not IPv4
//   hasUnreadInput()     bytes arrived that no reply read has taken yet
//   startTls(client, host, port)
//                        the TLS handshake on this connection (nothing queued or
//                        unread may be left: the caller checks); from then on every
//                        byte goes through the TLS stream. On failure the result
//                        says why and the connection is closed. The channel keeps
//                        the client alive while the stream runs.
//   tls()                the TLS stream, nullptr while the connection is plain
//   isOpen() / close()   close() ends TLS first when it is running
// One thread at a time. Movable, not copyable.
#pragma once

#include "mail/smtp_reply.h"
#include "platform/tcp_client.h"
#include "platform/tls_client.h"

#include <cstddef>
#include <memory>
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
    void writeWire(std::string_view bytes);
    bool flush();
    std::string readReply();
    void discardWaiting();
    std::string localIpv4() const { return m_connection.localIpv4(); }
    bool hasUnreadInput();
    TlsStart startTls(std::shared_ptr<TlsClient> client, const std::string& host, int port);
    const TlsStream* tls() const { return m_tls.get(); }
    bool isOpen() const { return m_connection.isOpen() && (!m_tls || m_tls->isOpen()); }
    void close();
    int timeoutMs() const { return m_timeoutMs; }

private:
    SmtpChannel(TcpConnection connection, int timeoutMs)
        : m_connection(std::move(connection)), m_timeoutMs(timeoutMs) {}

    bool sendBytes(std::string_view bytes);
    bool waitReadable(int timeoutMs);
    std::string receiveSome(std::size_t maximum);

    TcpConnection m_connection;
    std::shared_ptr<TlsClient> m_tlsClient; // outlives m_tls
    std::unique_ptr<TlsStream> m_tls;
    int m_timeoutMs;
    std::string m_output;
    bool m_sendFailed = false;
    SmtpReplyReader m_reader;
};

} // namespace postvane
