/*
 * Opens an SMTP session: parses the server text into an endpoint, connects, runs implicit TLS at
 * once or STARTTLS after the first EHLO, sends EHLO or HELO, records the name and capabilities,
 * then authenticates. SecureLink carries the endpoint, TLS client and a reference to the caller's
 * failure string through encrypt, upgrade and introduce, and refuse both logs and stores each
 * failure. SmtpCommand and smtpCommandMasked write one line through the channel and read one
 * reply, turning an empty reply into the No response text; smtpOffers and SmtpCapability search
 * the recorded capability lines.
 */
#include "mail/smtp_session.h"

#include "mail/inet_text.h"
#include "mail/log_file.h"
#include "lang/program_text.h"
#include "mail/smtp_auth.h"
#include "mail/smtp_security.h"

#include <cctype>
#include <cstdlib>
#include <memory>

namespace postvane {
namespace {

std::string serverText(int number, std::string_view server) {
    return replacePlaceholder(InetText(number), "%server%", server);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    // Both sides are lowered, so keywords may be given in any case.
    for (std::size_t at = 0; at < prefix.size(); ++at)
        if (std::tolower(static_cast<unsigned char>(text[at])) !=
            std::tolower(static_cast<unsigned char>(prefix[at])))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text, std::string_view characters) {
    const std::size_t first = text.find_first_not_of(characters);
    // A text made only of the given characters trims to empty.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// A domain with at least one dot (letters, digits, hyphens; no empty label) or an
// address literal such as "[192.0.2.1]" or "[IPv6:...]".
bool isHelloDomain(std::string_view name) {
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        return name.find_first_of(" \t[]", 1) == name.size() - 1;
    // The dot test runs first, so an empty name returns here before front() is read.
    if (name.find('.') == std::string_view::npos || name.front() == '.' || name.back() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    for (const char character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)) && character != '-' &&
            character != '.')
            return false;
    return true;
}

// The name given after EHLO/HELO: the configured one when it is a domain with a
// dot or an address literal, else the literal of the connection's local address.
std::string helloName(std::string_view configured, const SmtpChannel& channel) {
    std::string name(configured);
    if (!isHelloDomain(name)) {
        const std::string local = channel.localIpv4();
        // Without a usable configured name or a local IPv4 address, the loopback literal is sent.
        name = local.empty() ? "[127.0.0.1]" : "[" + local + "]";
    }
    // Applies to configured names as well; a long name is cut, not rejected.
    if (name.size() > kMaxEhloNameLength)
        name.resize(kMaxEhloNameLength);
    return name;
}

std::string afterFirstLine(const std::string& reply) {
    const std::size_t end = reply.find("\r\n");
    // Drops the first reply line, the server's answer to the name; a one-line reply leaves no
    // capabilities.
    return end == std::string::npos ? std::string() : reply.substr(end + 2);
}

} // namespace

bool smtpOffers(std::string_view capabilities, std::string_view keyword) {
    std::size_t start = 0;
    while (start < capabilities.size()) {
        std::size_t end = capabilities.find("\r\n", start);
        if (end == std::string_view::npos)
            end = capabilities.size();
        const std::string_view line = capabilities.substr(start, end - start);
        // After the four characters of code and separator, the rest must equal the keyword as a
        // whole, so "250-STARTTLS" matches "STARTTLS" but "250-AUTH PLAIN" does not match "AUTH".
        if (line.size() > 4) {
            const std::string_view rest = trimmed(line.substr(4), " ");
            if (rest.size() == keyword.size() && startsWithIgnoringCase(rest, keyword))
                return true;
        }
        start = end + 2;
    }
    return false;
}

namespace {

// One connection's protection and where a failure's words go.
struct SecureLink {
    SmtpEndpoint endpoint;
    std::string_view server;
    std::shared_ptr<TlsClient> tls;
    // Refers to the caller's failure string, which must outlive the link.
    std::string& failure;
    SmtpLog log;
};

bool refuse(SecureLink& link, std::string text) {
    smtpLog(link.log, text);
    link.failure = std::move(text);
    // Returns false so callers can end with return refuse(...).
    return false;
}

std::string tlsFailureText(const TlsStart& started, std::string_view server) {
    const char* key = "ERR_TLSHANDSHAKE";
    switch (started.failure) {
    case TlsFailure::UnknownIssuer: key = "ERR_TLSISSUER"; break;
    case TlsFailure::Expired: key = "ERR_TLSEXPIRED"; break;
    case TlsFailure::NotYetValid: key = "ERR_TLSNOTYET"; break;
    case TlsFailure::NameMismatch: key = "ERR_TLSNAME"; break;
    case TlsFailure::TimedOut: key = "ERR_TLSTIMEOUT"; break;
    case TlsFailure::Setup: key = "ERR_TLSSETUP"; break;
    default: break;
    }
    std::string text = replacePlaceholder(ProgramText(key), "%server%", server);
    return replacePlaceholder(std::move(text), "%detail%", started.detail);
}

// The TLS handshake on the session's connection; the result is logged.
bool encrypt(SmtpSession& session, SecureLink& link) {
    const TlsStart started =
        session.channel().startTls(link.tls, link.endpoint.host, link.endpoint.port);
    const TlsStream* stream = session.channel().tls();
    // Both are checked: a missing stream counts as failure even when no reason was reported.
    if (started.failure != TlsFailure::None || stream == nullptr)
        return refuse(link, tlsFailureText(started, link.server));
    std::string info = replacePlaceholder(ProgramText("UI_TLSINFO"), "%protocol%", stream->protocol());
    smtpLog(link.log, replacePlaceholder(std::move(info), "%cipher%", stream->cipher()));
    if (stream->resumed())
        smtpLog(link.log, ProgramText("UI_TLSRESUMED"));
    return true;
}

// STARTTLS after the first EHLO: it must be offered and answered with 220, and
// nothing may follow that answer before the handshake.
bool upgrade(SmtpSession& session, const std::string& hello, SecureLink& link) {
    if (!smtpOffers(afterFirstLine(hello), "STARTTLS"))
        return refuse(link, replacePlaceholder(ProgramText("ERR_TLSNOSTART"), "%server%", link.server));
    const std::string reply = SmtpCommand(session, "STARTTLS", link.log);
    if (!reply.starts_with("220")) {
        std::string text = replacePlaceholder(ProgramText("ERR_TLSREFUSED"), "%server%", link.server);
        return refuse(link, replacePlaceholder(std::move(text), "%response%", reply));
    }
    // Bytes the server sent in plain text after the 220 would otherwise be read later as if they
    // had come over TLS, so any such input ends the attempt.
    if (session.channel().hasUnreadInput())
        return refuse(link, replacePlaceholder(ProgramText("ERR_TLSINJECT"), "%server%", link.server));
    return encrypt(session, link);
}

// Greeting, EHLO/HELO (with STARTTLS and EHLO again when asked for) and
// authentication on a fresh connection.
bool introduce(SmtpSession& session, std::string_view ehloName, const SmtpLogin& login,
               SecureLink& link) {
    const SmtpLog log = link.log;
    // An empty line only reads: this first reply is the server's greeting.
    const std::string greeting = SmtpCommand(session, "", log);
    if (!SmtpReplyOk(greeting, 200))
        return false;
    const bool startTls = link.endpoint.security == SmtpSecurity::StartTls;
    // STARTTLS needs EHLO, so EHLO is used then even without "ESMTP" in the greeting.
    const bool esmtp = startTls || greeting.find("ESMTP") != std::string::npos;
    std::string name = helloName(ehloName, session.channel());
    std::string hello = SmtpCommand(session, (esmtp ? "EHLO " : "HELO ") + name, log);
    if (!SmtpReplyOk(hello, 200))
        return false;
    if (startTls) {
        if (!upgrade(session, hello, link))
            return false;
        // Capabilities offered before TLS are dropped; only this second EHLO reply is recorded and
        // used for authentication.
        hello = SmtpCommand(session, "EHLO " + name, log);
        if (!SmtpReplyOk(hello, 200))
            return false;
    }
    session.recordHello(std::move(name), esmtp, afterFirstLine(hello));

    // Chooses from the full EHLO reply; an empty choice means no method fits, and its reason is
    // logged.
    const SmtpAuthChoice choice = chooseAuthMethod(login, hello);
    if (!choice.method) {
        smtpLog(log, InetText(choice.failureText));
        return false;
    }
    session.recordAuthMethod(*choice.method);
    // Nothing is logged when no authentication is needed.
    if (*choice.method != SmtpAuthMethod::None)
        smtpLog(log, InetText(kInetAuthType) + ": AUTH " +
                         std::string(authMechanismName(*choice.method)));
    return smtpAuthenticate(session, *choice.method, login.userName, login.password, log);
}

} // namespace

void smtpLog(SmtpLog log, std::string_view text) {
    if (!log.on)
        return;
    if (log.tag.empty())
        WriteLog(text);
    else
        WriteLog(std::string(log.tag).append(text));
}

void SmtpSession::recordHello(std::string ehloName, bool esmtp, std::string capabilities) {
    m_ehloName = std::move(ehloName);
    m_esmtp = esmtp;
    m_capabilities = std::move(capabilities);
}

SmtpServerAddress parseServerText(std::string_view server) {
    const std::size_t colon = server.find(':');
    if (colon == std::string_view::npos)
        return {std::string(server), kSmtpPort};
    const std::string portText(server.substr(colon + 1));
    // Text that is not a number gives 0 and, like an explicit 0, the kSmtpPort default;
    // "host:70000" or a negative value gives -1.
    long port = std::strtol(portText.c_str(), nullptr, 10);
    if (port == 0)
        port = kSmtpPort;
    if (port < 0 || port > 65535)
        port = -1; // no such port: connecting fails
    return {std::string(server.substr(0, colon)), int(port)};
}

std::optional<SmtpSession> SmtpConnect(std::string_view server, std::string_view ehloName,
                                       const SmtpLogin& login, SmtpLog log, int timeoutMs) {
    // The transport is local, so its failure text never reaches the caller.
    SmtpTransport transport;
    return SmtpConnect(server, ehloName, login, log, transport, timeoutMs);
}

std::optional<SmtpSession> SmtpConnect(std::string_view server, std::string_view ehloName,
                                       const SmtpLogin& login, SmtpLog log,
                                       SmtpTransport& transport, int timeoutMs) {
    // Cleared first so a failure left from an earlier connection is never reported for this one.
    transport.failure.clear();
    smtpLog(log, serverText(kInetConnecting, server));
    const SmtpEndpoint endpoint = parseServerEndpoint(server, transport.secure);
    std::optional<SmtpChannel> channel = SmtpChannel::open(endpoint.host, endpoint.port, timeoutMs);
    if (!channel) {
        smtpLog(log, serverText(kInetConnectFailed, server));
        return std::nullopt;
    }
    smtpLog(log, InetText(kInetConnected));
    std::shared_ptr<TlsClient> client = transport.tls;
    // A client supplied by the transport is shared; one is made only when TLS is needed and none
    // was given.
    if (!client && endpoint.security != SmtpSecurity::None)
        client = std::make_shared<TlsClient>();
    SecureLink link{endpoint, server, std::move(client), transport.failure, log};
    SmtpSession session(std::move(*channel));
    // Implicit TLS runs its handshake before the greeting is read; the other modes go straight to
    // the introduction.
    const bool encrypted = endpoint.security != SmtpSecurity::ImplicitTls || encrypt(session, link);
    // A server that hung up during the introduction leaves no usable session.
    if (!encrypted || !introduce(session, ehloName, login, link) || !session.isOpen()) {
        SmtpClose(session);
        return std::nullopt;
    }
    return session;
}

std::string SmtpCommand(SmtpSession& session, std::string_view line, SmtpLog log, SmtpReply reply) {
    if (reply == SmtpReply::None) {
        // Queued only: nothing is flushed and no reply read, so commands written this way go out
        // together at the next readReply.
        session.channel().writeLine(line);
        smtpLog(log, InetText(kInetSent) + ": " + std::string(line));
        return {};
    }
    return smtpCommandMasked(session, line, line, log);
}

std::string smtpCommandMasked(SmtpSession& session, std::string_view line,
                              std::string_view shownLine, SmtpLog log) {
    // An empty line sends nothing and just reads the next reply, as the greeting and pipelined
    // replies need.
    if (!line.empty()) {
        session.channel().writeLine(line);
        // shownLine goes to the log in place of line, so what is logged may differ from what is
        // sent.
        smtpLog(log, InetText(kInetSent) + ": " + std::string(shownLine));
    }
    std::string reply = session.channel().readReply();
    // Callers detect a missing reply by comparing with this No response text.
    if (reply.empty())
        reply = InetText(kInetNoResponse);
    smtpLog(log, InetText(kInetReceived) + ": " + reply);
    return reply;
}

void sendContentLine(SmtpSession& session, std::string_view line, SmtpLog log) {
    // Dot stuffing keeps a content line starting with "." from ending the message early.
    session.channel().writeLine(line, DotStuffing::On);
    if (log.on)
        smtpLog(log, InetText(kInetSent) + ": " + std::string(line));
}

std::string SmtpCapability(std::string_view capabilities, std::string_view keyword) {
    std::size_t start = 0;
    while (start <= capabilities.size()) {
        std::size_t end = capabilities.find("\r\n", start);
        if (end == std::string_view::npos)
            end = capabilities.size();
        const std::string_view line = capabilities.substr(start, end - start);
        const std::string_view rest = line.size() > 4 ? line.substr(4) : std::string_view();
        // A prefix match; the value after the keyword is trimmed of blanks, hyphens and "=":
        // "250-SIZE 35882577" with "SIZE" gives "35882577", "250-AUTH=LOGIN" with "AUTH" gives
        // "LOGIN".
        if (startsWithIgnoringCase(rest, keyword))
            return std::string(trimmed(rest.substr(keyword.size()), " -="));
        start = end + 2;
    }
    return {};
}

bool SmtpQuit(SmtpSession& session, SmtpLog log) {
    // The connection is closed only after a 2xx reply; otherwise it stays open for the caller.
    if (!SmtpReplyOk(SmtpCommand(session, "QUIT", log), 200))
        return false;
    SmtpClose(session);
    return true;
}

void SmtpClose(SmtpSession& session) {
    session.channel().close();
}

} // namespace postvane
