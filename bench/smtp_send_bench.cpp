// Composing and sending one message - a 10,000-line body and a 1 MB attachment,
// the body prepared once in its wire form, the header per copy - over a real SMTP
// session to a sink on 127.0.0.1 that answers every
// command and swallows the content. Reports the bytes put on the wire per second.
#include "mail/mime_attachment.h"
#include "mail/mime_content.h"
#include "mail/smtp_session.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace postvane {
namespace {

// Answers like a server that accepts everything; counts the bytes it receives.
class SinkServer {
public:
    // The zeroed address leaves port 0, so the system chooses a free loopback port and getsockname
    // reads it back; a backlog of 1 serves the one session.
    SinkServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~SinkServer() {
        // join() returns only after serve() sees the peer close or an error, so the client
        // connection has to end first; in the benchmark the session is declared after the sink and
        // is destroyed before it.
        m_thread.join();
        ::close(m_listener);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    // Every byte received counts, command lines as well as content; atomic because serve() adds to
    // it on its own thread.
    long long received() const { return m_received.load(); }

private:
    void serve() {
        const int peer = ::accept(m_listener, nullptr, nullptr);
        answer(peer, "220 sink ESMTP\r\n");
        std::string pending;
        bool inData = false;
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::recv(peer, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            m_received += count;
            pending.append(buffer, std::size_t(count));
            if (inData) {
                const std::size_t end = pending.find("\r\n.\r\n");
                if (end == std::string::npos) {
                    // No terminator yet: only the last 4 bytes are kept, enough to find the 5-byte
                    // "\r\n.\r\n" when it is split across two reads, e.g. "\r\n." ending one read
                    // and "\r\n" starting the next.
                    pending.erase(0, pending.size() > 4 ? pending.size() - 4 : 0);
                    continue;
                }
                pending.erase(0, end + 5);
                inData = false;
                answer(peer, "250 queued\r\n");
            }
            // The loop stops as soon as DATA switches to content, leaving any later bytes for the
            // content branch.
            for (std::size_t end = pending.find("\r\n"); !inData && end != std::string::npos;
                 end = pending.find("\r\n")) {
                // The first four bytes are taken as the verb: only DATA and QUIT get their own
                // replies, and every other line gets 250.
                const std::string command = pending.substr(0, 4);
                pending.erase(0, end + 2);
                if (command == "DATA") {
                    inData = true;
                    answer(peer, "354 go ahead\r\n");
                } else {
                    answer(peer, command == "QUIT" ? "221 bye\r\n" : "250 ok\r\n");
                }
            }
        }
        ::close(peer);
    }
    static void answer(int peer, const std::string& reply) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE;
        // the result is ignored.
        [[maybe_unused]] const ssize_t sent =
            ::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<long long> m_received{0};
    std::thread m_thread;
};

std::string tenThousandLines() {
    std::string body;
    for (int line = 0; line < 10000; ++line)
        body += "Line " + std::to_string(line) + " of the newsletter, with some ordinary text.\r\n";
    return body;
}

void BM_ComposeAndSend(benchmark::State& state) {
    Account account;
    account.FromAddr = "ann@example.test";
    account.FromName = "Ann Example";
    MailMessage message;
    message.Subject = "Spring news";
    message.ContentType = "text/plain";
    message.CharacterSet = "utf-8";
    message.Body = tenThousandLines();
    message.Attachments = "/data/catalogue.pdf";
    // Made once per mailout, as the job does: the body with about 1 MB of base64
    // lines, and its wire form.
    std::string file(768 * 1024, '\0');
    // 768 KiB of a varying pattern; base64 writes 4 characters for every 3 bytes, so 786,432 × 4 /
    // 3 = 1,048,576 characters before line breaks.
    for (std::size_t at = 0; at < file.size(); ++at)
        file[at] = char(at * 131 + at / 7);
    const MessageBody body =
        composeBody(message, "", {attachmentPart("catalogue.pdf", file)}, false);
    const std::string bodyWire = contentWireForm(body.text);

    SinkServer sink;
    std::optional<SmtpSession> session =
        SmtpConnect(sink.address(), "bench.test", SmtpLogin{"", "", 1}, SmtpLog::Off);
    if (!session) {
        state.SkipWithError("no connection to the sink");
        return;
    }
    // Bytes sent while connecting are left out of the count.
    const long long before = sink.received();
    for (auto _ : state) {
        // RSET first clears any earlier transaction, so one session carries every copy.
        SmtpCommand(*session, "RSET", SmtpLog::Off);
        SmtpCommand(*session, "MAIL FROM:<ann@example.test>", SmtpLog::Off);
        SmtpCommand(*session, "RCPT TO:<bob@example.test>", SmtpLog::Off);
        SmtpCommand(*session, "DATA", SmtpLog::Off);
        // A new Message-ID and header for each copy, sent ahead of the body wire form made once
        // above.
        const std::string messageId = makeMessageId(account.FromAddr.view());
        const std::vector<std::string> header = composeHeader(HeaderInput{
            account, message, "bob@example.test", "Sat, 12 Dec 2026 09:30:00 +0100", messageId,
            body});
        sendContentWithWireBody(*session, header, bodyWire);
        if (!SmtpReplyOk(SmtpCommand(*session, ".", SmtpLog::Off), 200))
            state.SkipWithError("message refused");
    }
    SmtpQuit(*session, SmtpLog::Off);
    // The difference covers the transaction commands as well as the message bytes.
    state.SetBytesProcessed(sink.received() - before);
    state.counters["body_bytes"] = double(bodyWire.size());
}
// Real time, because the work is shared with the sink thread and much of it is spent waiting on
// the socket.
BENCHMARK(BM_ComposeAndSend)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace postvane

BENCHMARK_MAIN();
