/*
 * Buffers outgoing lines and wire bytes in m_output and assembles replies in m_reader, over the
 * plain TcpConnection or, once startTls succeeds, the TLS stream: sendBytes, waitReadable and
 * receiveSome use m_tls whenever it is set. readReply flushes first, so queued commands reach the
 * server before their replies are awaited. After one failed send m_sendFailed stays set and later
 * output is discarded.
 */
#include "mail/smtp_channel.h"

#include <chrono>

namespace postvane {

namespace {
constexpr std::size_t kReplyReadSize = 4096;
}

std::optional<SmtpChannel> SmtpChannel::open(const std::string& host, int port, int timeoutMs) {
    std::optional<TcpConnection> connection = TcpConnection::open(host, port, timeoutMs);
    if (!connection)
        return std::nullopt;
    return SmtpChannel(std::move(*connection), timeoutMs);
}

void SmtpChannel::writeLine(std::string_view line, DotStuffing stuffing) {
    // The stuffing dot is added before start is taken, so only the caller's bytes are scanned;
    // ".end" goes out as "..end" CR LF.
    if (stuffing == DotStuffing::On && !line.empty() && line.front() == '.')
        m_output.push_back('.');
    const std::size_t start = m_output.size();
    m_output.append(line);
    // Turns any CR or LF inside this line into a blank, so one call never emits two protocol
    // lines.
    for (std::size_t at = start; at < m_output.size(); ++at)
        if (m_output[at] == '\r' || m_output[at] == '\n')
            m_output[at] = ' ';
    m_output.append("\r\n");
    if (m_output.size() >= kWriteBufferSize)
        flush();
}

void SmtpChannel::writeWire(std::string_view bytes) {
    // The queue is flushed before a larger block so bytes leave in the order written; a block of
    // kWriteBufferSize or more then bypasses the queue.
    if (m_output.size() + bytes.size() < kWriteBufferSize) {
        m_output.append(bytes);
        return;
    }
    flush();
    if (bytes.size() < kWriteBufferSize)
        m_output.append(bytes);
    else if (!m_sendFailed)
        m_sendFailed = !sendBytes(bytes);
}

bool SmtpChannel::flush() {
    if (!m_sendFailed && !m_output.empty())
        m_sendFailed = !sendBytes(m_output);
    // The queue is cleared even when the send failed, which is how later output gets dropped.
    m_output.clear();
    return !m_sendFailed;
}

std::string SmtpChannel::readReply() {
    using Clock = std::chrono::steady_clock;
    flush();
    // One deadline covers the whole reply, so a server sending line by line cannot stretch the
    // wait past m_timeoutMs.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    while (!m_reader.complete()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !waitReadable(int(left.count())))
            break;
        // Replies are short: a small read keeps the per-reply buffer cheap.
        const std::string bytes = receiveSome(kReplyReadSize);
        if (bytes.empty())
            break; // the server closed the connection
        m_reader.feed(bytes);
    }
    // On time-out or close this returns whatever partial reply arrived, possibly an empty string.
    return m_reader.take();
}

void SmtpChannel::discardWaiting() {
    while (m_reader.hasData())
        m_reader.take();
    // Bytes read here are thrown away, not fed to m_reader.
    while (waitReadable(0))
        if (receiveSome(65536).empty())
            break;
}

bool SmtpChannel::hasUnreadInput() {
    return m_reader.hasData() || waitReadable(0);
}

TlsStart SmtpChannel::startTls(std::shared_ptr<TlsClient> client, const std::string& host, int port) {
    TlsStart started = TlsStream::start(m_connection, *client, host, port, m_timeoutMs);
    if (started.stream) {
        // m_tlsClient is declared before m_tls, so members are destroyed stream first, client
        // after.
        m_tlsClient = std::move(client);
        m_tls = std::move(started.stream);
    }
    else
        close();
    return started;
}

void SmtpChannel::close() {
    if (m_tls)
        m_tls->close();
    m_tls.reset();
    m_connection.close();
}

bool SmtpChannel::sendBytes(std::string_view bytes) {
    return m_tls ? m_tls->sendAll(bytes) : m_connection.sendAll(bytes);
}

bool SmtpChannel::waitReadable(int timeoutMs) {
    return m_tls ? m_tls->waitReadable(timeoutMs) : m_connection.waitReadable(timeoutMs);
}

std::string SmtpChannel::receiveSome(std::size_t maximum) {
    return m_tls ? m_tls->receiveSome(maximum) : m_connection.receiveSome(maximum);
}

} // namespace postvane
