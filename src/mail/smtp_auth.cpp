/*
 * Decides which SMTP AUTH mechanism a login uses and runs its exchange. chooseAuthMethod turns the
 * account's Auth byte into a method or a failure text number; when the byte is 0 it reads the
 * announced mechanisms from the hello reply. smtpAuthenticate then runs the matching exchange,
 * which returns the server's last reply, or an empty text when an earlier step was refused. Only a
 * 2xx final reply counts as success. Credentials go out through smtpCommandMasked, so the log
 * shows them masked.
 */
#include "mail/smtp_auth.h"

#include "mail/base64.h"
#include "mail/inet_text.h"
#include "mail/md5.h"

#include <algorithm>
#include <string>

namespace postvane {
namespace {

SmtpAuthChoice fail(int failureText) {
    return SmtpAuthChoice{std::nullopt, failureText};
}

// The first mechanism found wins in the order CRAM-MD5, PLAIN, LOGIN, whatever order the server
// lists them in, so "LOGIN PLAIN" gives PLAIN. Matching is by substring.
SmtpAuthChoice chooseAutomatically(const SmtpLogin& login, std::string_view helloReply) {
    std::string offered = SmtpCapability(helloReply, "AUTH=");
    if (offered.empty())
        offered = SmtpCapability(helloReply, "AUTH ");
    if (offered.empty() || login.userName.empty() || login.password.empty())
        return {SmtpAuthMethod::None, 0};
    if (offered.find("CRAM-MD5") != std::string::npos)
        return {SmtpAuthMethod::CramMd5, 0};
    if (offered.find("PLAIN") != std::string::npos)
        return {SmtpAuthMethod::Plain, 0};
    if (offered.find("LOGIN") != std::string::npos)
        return {SmtpAuthMethod::Login, 0};
    return fail(kInetAuthUnsupported);
}

// The decoded challenge (up to its first NUL), or nullopt when it is too long to
// be used. The challenge is decoded leniently, as Base64Decode does: a trailing
// blank, missing padding or a stray character does not cancel the exchange.
std::optional<std::string> decodeChallenge(std::string_view reply) {
    // Skips the four characters of the "334 " reply code.
    const std::string_view encoded = reply.size() > 4 ? reply.substr(4) : std::string_view();
    // Four characters make at most three bytes: a text this long cannot fit.
    if (encoded.size() / 4 > kMaxChallengeLength / 3 + 1)
        return std::nullopt;
    // The test above refuses 408 or more encoded characters (102 > 300/3 + 1 = 101). Up to 407
    // characters are decoded, cut at the first NUL and measured again against 300 bytes.
    std::string challenge = Base64Decode(encoded);
    challenge.resize(std::min(challenge.find('\0'), challenge.size()));
    if (challenge.size() > kMaxChallengeLength)
        return std::nullopt;
    return challenge;
}

std::string masked(std::string_view prefix) {
    return std::string(prefix) + std::string(kMaskedCredentials);
}

std::string authenticateLogin(SmtpSession& session, std::string_view userName,
                              std::string_view password, SmtpLog log) {
    // Each step needs a 3xx reply. A refusal returns an empty text in place of the server's reply.
    if (!SmtpReplyOk(SmtpCommand(session, "AUTH LOGIN", log), 300))
        return {};
    if (!SmtpReplyOk(smtpCommandMasked(session, Base64Encode(userName, 0), kMaskedCredentials, log),
                     300))
        return {};
    return smtpCommandMasked(session, Base64Encode(password, 0), kMaskedCredentials, log);
}

std::string authenticatePlain(SmtpSession& session, std::string_view userName,
                              std::string_view password, SmtpLog log) {
    // The user name serves as both the authorization and the authentication identity, each
    // followed by a NUL, and then comes the password. The log shows "AUTH PLAIN ********".
    std::string identity;
    identity.append(userName).push_back('\0');
    identity.append(userName).push_back('\0');
    identity.append(password);
    return smtpCommandMasked(session, "AUTH PLAIN " + Base64Encode(identity, 0),
                             masked("AUTH PLAIN "), log);
}

std::string authenticateCramMd5(SmtpSession& session, std::string_view userName,
                                std::string_view password, SmtpLog log) {
    const std::string reply = SmtpCommand(session, "AUTH CRAM-MD5", log);
    if (!SmtpReplyOk(reply, 300))
        return {};
    const std::optional<std::string> challenge = decodeChallenge(reply);
    if (!challenge) {
        SmtpCommand(session, "*", log); // cancels the exchange (RFC 4954)
        return {};
    }
    // The answer is the user name, a space and the hex HMAC-MD5 of the challenge keyed by the
    // password, sent Base64 encoded.
    const std::string answer = std::string(userName) + " " + HmacMd5Hex(password, *challenge);
    return smtpCommandMasked(session, Base64Encode(answer, 0), kMaskedCredentials, log);
}

} // namespace

SmtpAuthChoice chooseAuthMethod(const SmtpLogin& login, std::string_view helloReply) {
    const bool hasCredentials = !login.userName.empty() && !login.password.empty();
    // Values 2, 3 and 4 are cast straight to SmtpAuthMethod, so the enum's numbering has to keep
    // matching the Auth byte.
    switch (login.auth) {
    case 0:
        return chooseAutomatically(login, helloReply);
    case 1:
        return {SmtpAuthMethod::None, 0};
    case 2:
    case 3:
    case 4:
        if (!hasCredentials)
            return fail(kInetNoCredentials);
        return {static_cast<SmtpAuthMethod>(login.auth), 0};
    default:
        return fail(kInetAuthUnsupported);
    }
}

std::string_view authMechanismName(SmtpAuthMethod method) {
    switch (method) {
    case SmtpAuthMethod::Login:
        return "LOGIN";
    case SmtpAuthMethod::Plain:
        return "PLAIN";
    case SmtpAuthMethod::CramMd5:
        return "CRAM-MD5";
    case SmtpAuthMethod::None:
        break;
    }
    return {};
}

bool smtpAuthenticate(SmtpSession& session, SmtpAuthMethod method, std::string_view userName,
                      std::string_view password, SmtpLog log) {
    if (method == SmtpAuthMethod::None)
        return true;
    // Input already waiting on the channel is dropped before any AUTH command, so a reply read
    // below cannot be one left over from earlier.
    session.channel().discardWaiting();
    if (userName.empty()) {
        smtpLog(log, InetText(kInetNoUserName));
        return false;
    }
    if (password.empty()) {
        smtpLog(log, InetText(kInetNoPassword));
        return false;
    }
    std::string finalReply;
    // Any method other than None, Login and Plain takes the CRAM-MD5 exchange.
    if (method == SmtpAuthMethod::Login)
        finalReply = authenticateLogin(session, userName, password, log);
    else if (method == SmtpAuthMethod::Plain)
        finalReply = authenticatePlain(session, userName, password, log);
    else
        finalReply = authenticateCramMd5(session, userName, password, log);
    if (!SmtpReplyOk(finalReply, 200))
        return false;
    smtpLog(log, InetText(kInetAuthSuccess));
    return true;
}

} // namespace postvane
