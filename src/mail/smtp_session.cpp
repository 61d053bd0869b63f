#include "mail/smtp_session.h"

#include "mail/inet_text.h"
#include "mail/log_file.h"
#include "mail/smtp_auth.h"

#include <cctype>
#include <cstdlib>

namespace postvane {
namespace {

std::string serverText(int number, std::string_view server) {
    return replacePlaceholder(InetText(number), "%server%", server);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t at = 0; at < prefix.size(); ++at)
        if (std::tolower(static_cast<unsigned char>(text[at])) !=
            std::tolower(static_cast<unsigned char>(prefix[at])))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text, std::string_view characters) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// The name given after EHLO/HELO: the configured one, else the local IPv4 address.
std::string helloName(std::string_view configured, const SmtpChannel& channel) {
    std::string name = configured.empty() ? channel.localIpv4() : std::string(configured);
    if (name.size() > kMaxEhloNameLength)
        name.resize(kMaxEhloNameLength);
    return name;
}

std::string afterFirstLine(const std::string& reply) {
    const std::size_t end = reply.find("\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 2);
}

// Greeting, EHLO/HELO and authentication on a fresh connection.
bool introduce(SmtpSession& session, std::string_view ehloName, const SmtpLogin& login,
               SmtpLog log) {
    const std::string greeting = SmtpCommand(session, "", log);
    if (!SmtpReplyOk(greeting, 200))
        return false;
    const bool esmtp = greeting.find("ESMTP") != std::string::npos;
    std::string name = helloName(ehloName, session.channel());
    const std::string hello = SmtpCommand(session, (esmtp ? "EHLO " : "HELO ") + name, log);
    if (!SmtpReplyOk(hello, 200))
        return false;
    session.recordHello(std::move(name), esmtp, afterFirstLine(hello));

    const SmtpAuthChoice choice = chooseAuthMethod(login, hello);
    if (!choice.method) {
        smtpLog(log, InetText(choice.failureText));
        return false;
    }
    session.recordAuthMethod(*choice.method);
    if (*choice.method != SmtpAuthMethod::None)
        smtpLog(log, InetText(kInetAuthType) + ": AUTH " +
                         std::string(authMechanismName(*choice.method)));
    return smtpAuthenticate(session, *choice.method, login.userName, login.password, log);
}

} // namespace

void smtpLog(SmtpLog log, std::string_view text) {
    if (log == SmtpLog::On)
        WriteLog(text);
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
    long port = std::strtol(portText.c_str(), nullptr, 10);
    if (port == 0)
        port = kSmtpPort;
    if (port < 0 || port > 65535)
        port = -1; // no such port: connecting fails
    return {std::string(server.substr(0, colon)), int(port)};
}

std::optional<SmtpSession> SmtpConnect(std::string_view server, std::string_view ehloName,
                                       const SmtpLogin& login, SmtpLog log, int timeoutMs) {
    smtpLog(log, serverText(kInetConnecting, server));
    const SmtpServerAddress address = parseServerText(server);
    std::optional<SmtpChannel> channel = SmtpChannel::open(address.host, address.port, timeoutMs);
    if (!channel) {
        smtpLog(log, serverText(kInetConnectFailed, server));
        return std::nullopt;
    }
    smtpLog(log, InetText(kInetConnected));
    SmtpSession session(std::move(*channel));
    // A server that hung up during the introduction leaves no usable session.
    if (!introduce(session, ehloName, login, log) || !session.isOpen()) {
        SmtpClose(session);
        return std::nullopt;
    }
    return session;
}

std::string SmtpCommand(SmtpSession& session, std::string_view line, SmtpLog log, SmtpReply reply) {
    if (reply == SmtpReply::None) {
        session.channel().writeLine(line);
        smtpLog(log, InetText(kInetSent) + ": " + std::string(line));
        return {};
    }
    return smtpCommandMasked(session, line, line, log);
}

std::string smtpCommandMasked(SmtpSession& session, std::string_view line,
                              std::string_view shownLine, SmtpLog log) {
    if (!line.empty()) {
        session.channel().writeLine(line);
        smtpLog(log, InetText(kInetSent) + ": " + std::string(shownLine));
    }
    std::string reply = session.channel().readReply();
    if (reply.empty())
        reply = InetText(kInetNoResponse);
    smtpLog(log, InetText(kInetReceived) + ": " + reply);
    return reply;
}

void sendContentLine(SmtpSession& session, std::string_view line, SmtpLog log) {
    session.channel().writeLine(line, DotStuffing::On);
    if (log == SmtpLog::On)
        WriteLog(InetText(kInetSent) + ": " + std::string(line));
}

std::string SmtpCapability(std::string_view capabilities, std::string_view keyword) {
    std::size_t start = 0;
    while (start <= capabilities.size()) {
        std::size_t end = capabilities.find("\r\n", start);
        if (end == std::string_view::npos)
            end = capabilities.size();
        const std::string_view line = capabilities.substr(start, end - start);
        const std::string_view rest = line.size() > 4 ? line.substr(4) : std::string_view();
        if (startsWithIgnoringCase(rest, keyword))
            return std::string(trimmed(rest.substr(keyword.size()), " -="));
        start = end + 2;
    }
    return {};
}

bool SmtpQuit(SmtpSession& session, SmtpLog log) {
    if (!SmtpReplyOk(SmtpCommand(session, "QUIT", log), 200))
        return false;
    SmtpClose(session);
    return true;
}

void SmtpClose(SmtpSession& session) {
    session.channel().close();
}

} // namespace postvane
