// smtp_session: one SMTP client connection and the commands the mailout job sends.
//
// Life of a session: closed -> connecting -> greeting read -> EHLO/HELO done ->
// authenticated (or not needed) -> open for transactions (RSET, MAIL FROM,
// RCPT TO, DATA, content lines, ".") -> QUIT -> closed. Every failure before
// "open" closes the connection inside SmtpConnect.
//
//   parseServerText(server)     host = text before the first ":"; port = the number
//                               after it, 25 when there is no ":" or it reads as 0
//   SmtpConnect(server, ehloName, login, log, timeoutMs)
//                               connects, reads the greeting (2xx), sends EHLO when the
//                               greeting holds "ESMTP" else HELO (2xx), chooses and runs
//                               the authentication (smtp_auth). nullopt on any failure,
//                               with the reason logged (when log is on). The EHLO
//                               name is the given one when it is a domain with a dot
//                               or an address literal ("[192.0.2.1]"), else the
//                               literal of the local address. The server
//                               text may choose TLS by its prefix (smtp_security).
//   SmtpConnect(server, ehloName, login, log, transport, timeoutMs)
//                               the same with the account's Secure byte: with TLS from
//                               the first byte the handshake comes before the greeting;
//                               with STARTTLS the greeting is followed by EHLO, STARTTLS
//                               (220 wanted, and nothing more may have arrived after it),
//                               the handshake and EHLO again - capabilities learned
//                               before the handshake are forgotten. A server without
//                               STARTTLS, or one that refuses it, is left before any
//                               login or address is sent. The certificate is checked
//                               (tls_client); protocol and cipher are logged. After a
//                               failure that TLS caused, transport.failure holds the
//                               reason in words (also logged).
//   SmtpCommand(session, line, log, reply)
//                               sends line + CR LF (an empty line only when no reply is
//                               wanted) and, unless SmtpReply::None, reads one complete
//                               reply; returns it, "No response" (InetText 102) when
//                               nothing arrived, "" in the no-reply mode. With log on
//                               "Sent: <line>" and "Received: <reply>" are logged.
//   smtpCommandMasked(session, line, shownLine, log)
//                               the same with a reply, but logs `shownLine` in place of
//                               the line (credentials never reach the log)
//   sendContentLine(session, line, log)
//                               one message content line (after DATA): dot-stuffed,
//                               queued without reading a reply
//   SmtpCapability(capabilities, keyword)
//                               the value of an EHLO extension: the first line whose
//                               text after its first four characters starts with the
//                               keyword (any case) gives the rest, trimmed of " -=";
//                               "" when no line matches
//   smtpOffers(capabilities, keyword)
//                               true when one capability line is exactly the keyword
//                               (any case), e.g. "8BITMIME", "STARTTLS"
//   SmtpQuit(session, log)      sends QUIT; a 2xx reply closes the connection and gives
//                               true; otherwise false and the connection stays open
//   SmtpClose(session)          closes without sending anything
// A session belongs to one thread (the mailout worker).
#pragma once

#include "mail/smtp_channel.h"
#include "platform/tcp_client.h"
#include "platform/tls_client.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

// Whether a session's exchange goes to the log, and the tag put in front of each of
// its lines (a mailout over several connections tags each line with its connection).
struct SmtpLog {
    bool on = false;
    std::string_view tag;
    static const SmtpLog On;
    static const SmtpLog Off;
};
inline constexpr SmtpLog SmtpLog::On{true, {}};
inline constexpr SmtpLog SmtpLog::Off{false, {}};
enum class SmtpReply { Wanted, None };

// The authentication actually used (the account's Auth byte 0 chooses one of these).
enum class SmtpAuthMethod : std::uint8_t { None = 1, Login = 2, Plain = 3, CramMd5 = 4 };

inline constexpr int kSmtpPort = 25;
inline constexpr std::size_t kMaxEhloNameLength = 255;

struct SmtpServerAddress {
    std::string host;
    int port = kSmtpPort;
};

// The account's login: user name, password and its Auth byte (0 automatic,
// 1 never, 2 LOGIN, 3 PLAIN, 4 CRAM-MD5).
struct SmtpLogin {
    std::string_view userName;
    std::string_view password;
    std::uint8_t auth = 0;
};

class SmtpSession {
public:
    explicit SmtpSession(SmtpChannel channel) : m_channel(std::move(channel)) {}

    SmtpChannel& channel() { return m_channel; }
    const std::string& ehloName() const { return m_ehloName; }
    bool esmtp() const { return m_esmtp; }
    // The lines of the EHLO/HELO reply after its first, joined by CR LF.
    const std::string& capabilities() const { return m_capabilities; }
    SmtpAuthMethod authMethod() const { return m_authMethod; }
    bool isOpen() const { return m_channel.isOpen(); }

    void recordHello(std::string ehloName, bool esmtp, std::string capabilities);
    void recordAuthMethod(SmtpAuthMethod method) { m_authMethod = method; }

private:
    SmtpChannel m_channel;
    std::string m_ehloName;
    bool m_esmtp = false;
    std::string m_capabilities;
    SmtpAuthMethod m_authMethod = SmtpAuthMethod::None;
};

// What a connection needs beyond its server text: the account's Secure byte and the
// TLS client shared by one job's connections (its trust and the sessions kept for
// resumption; when null, a client with the system's trust is made for the
// connection). `failure` is set by SmtpConnect.
struct SmtpTransport {
    std::uint8_t secure = 0;
    std::shared_ptr<TlsClient> tls;
    std::string failure;
};

SmtpServerAddress parseServerText(std::string_view server);

std::optional<SmtpSession> SmtpConnect(std::string_view server, std::string_view ehloName,
                                       const SmtpLogin& login, SmtpLog log,
                                       SmtpTransport& transport,
                                       int timeoutMs = kDefaultNetworkTimeoutMs);

std::optional<SmtpSession> SmtpConnect(std::string_view server, std::string_view ehloName,
                                       const SmtpLogin& login, SmtpLog log,
                                       int timeoutMs = kDefaultNetworkTimeoutMs);
std::string SmtpCommand(SmtpSession& session, std::string_view line, SmtpLog log,
                        SmtpReply reply = SmtpReply::Wanted);
std::string smtpCommandMasked(SmtpSession& session, std::string_view line,
                              std::string_view shownLine, SmtpLog log);
void sendContentLine(SmtpSession& session, std::string_view line, SmtpLog log);
std::string SmtpCapability(std::string_view capabilities, std::string_view keyword);
bool smtpOffers(std::string_view capabilities, std::string_view keyword);
bool SmtpQuit(SmtpSession& session, SmtpLog log);
void SmtpClose(SmtpSession& session);

// Writes the text, after the log's tag, to the log file when log is on.
void smtpLog(SmtpLog log, std::string_view text);

} // namespace postvane
