// smtp_peer_driver: drives the SMTP session and message composition against a
// real server for the integration scripts beside it.
//
//   smtp_peer_driver connect key=value ...   connect, print what was agreed, QUIT
//   smtp_peer_driver send key=value ...      connect, one transaction per "to"
//                                            address, QUIT
// Keys: server, ehlo, user, password, auth, log (log file), timeout (ms); for send
// also from, fromname, to (","-separated), subject, contenttype, charset,
// bodyfile, attach ("|"-separated paths), tag, header ("Name: value").
// Prints one result per line; exit code 0 when everything was accepted.
#include "mail/log_file.h"
#include "mail/mime_attachment.h"
#include "mail/mime_content.h"
#include "mail/mime_date.h"
#include "mail/smtp_session.h"
#include "platform/file_system.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace postvane;

namespace {

using Options = std::map<std::string, std::string>;

// Options start at argv[2]. Each argument is split at its first '=', so a value may itself contain
// '='. Arguments without '=' are skipped, and for a repeated key the last one wins.
Options readOptions(int count, char** arguments) {
    Options options;
    for (int index = 2; index < count; ++index) {
        const std::string argument = arguments[index];
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos)
            options[argument.substr(0, equals)] = argument.substr(equals + 1);
    }
    return options;
}

// A missing key gives an empty string, and callers treat an empty string as "not set".
std::string option(const Options& options, const std::string& key) {
    const auto found = options.find(key);
    return found == options.end() ? std::string() : found->second;
}

// A log file that cannot be used only prints a notice; the connection is still attempted. SMTP
// logging is switched on for the session.
std::optional<SmtpSession> connect(const Options& options) {
    if (!option(options, "log").empty() && !SetLogFile(option(options, "log")))
        std::printf("LOG FILE UNUSABLE\n");
    const std::string user = option(options, "user");
    const std::string password = option(options, "password");
    // atoi returns 0 for a missing or non-numeric "auth", and the result is truncated to uint8_t.
    const SmtpLogin login{user, password, std::uint8_t(std::atoi(option(options, "auth").c_str()))};
    const std::string timeout = option(options, "timeout");
    // An empty timeout falls back to kDefaultNetworkTimeoutMs. Any other text goes through atoi,
    // so non-numeric text becomes 0.
    return SmtpConnect(option(options, "server"), option(options, "ehlo"), login, SmtpLog::On,
                       timeout.empty() ? kDefaultNetworkTimeoutMs : std::atoi(timeout.c_str()));
}

// The message of the options, with its attachment parts encoded once.
struct Composed {
    Account account;
    MailMessage message;
    // One encoded part per '|'-separated path, in the same order. A path that failed to encode
    // still has an entry, an empty one.
    std::vector<std::string> parts;
    // Set to false when any attachment failed to encode; run then sends nothing.
    bool usable = true;
};

Composed compose(const Options& options) {
    Composed composed;
    composed.account.FromAddr = option(options, "from");
    composed.account.FromName = option(options, "fromname");
    const std::string header = option(options, "header");
    // The header option is split at the first ": ". For example, "X-Test: yes" gives the name
    // "X-Test" and the value "yes". Text without ": " adds no header.
    if (const std::size_t colon = header.find(": "); colon != std::string::npos)
        composed.account.Headers.push_back({header.substr(0, colon), header.substr(colon + 2)});
    composed.message.Subject = option(options, "subject");
    composed.message.ContentType = option(options, "contenttype");
    composed.message.CharacterSet = option(options, "charset");
    // A missing or unreadable body file gives an empty body.
    composed.message.Body = fs::readWholeFile(option(options, "bodyfile")).value_or("");
    composed.message.Attachments = option(options, "attach");
    if (composed.message.Attachments.empty())
        return composed;
    std::size_t start = 0;
    // Walks the '|'-separated list. For example, "a.txt|b.pdf" yields "a.txt", then "b.pdf". With
    // end == npos, substr takes the rest of the string, and the loop ends after that last path.
    for (;;) {
        const std::size_t end = composed.message.Attachments.find('|', start);
        const std::string path = composed.message.Attachments.substr(start, end - start);
        std::string part = encodeAttachment(path);
        if (part.empty()) {
            std::printf("ATTACHMENT FAILED %s\n", path.c_str());
            composed.usable = false;
        }
        composed.parts.push_back(std::move(part));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return composed;
}

// Runs one mail transaction for one recipient on the open session and reports the result. It
// returns false at the first reply that does not match the expected code, after printing the
// command and the reply.
bool sendTo(SmtpSession& session, const Composed& composed, const MessageBody& body,
            const std::string& address, const std::string& dateText) {
    const auto step = [&](const std::string& line, int code) {
        // The individual commands are sent with logging off. Only the connect and QUIT steps log.
        const std::string reply = SmtpCommand(session, line, SmtpLog::Off);
        if (SmtpReplyOk(reply, code))
            return true;
        std::printf("REFUSED %s %s: %s\n", address.c_str(), line.c_str(), reply.c_str());
        return false;
    };
    const std::string mailFrom = "MAIL FROM:<" + composed.account.FromAddr.str() + ">" +
                                 (body.eightBit ? " BODY=8BITMIME" : "");
    // RSET comes first so each recipient starts a new transaction on the shared session. The ||
    // chain stops at the first refusal, so DATA is never sent after a refused RCPT.
    if (!step("RSET", 200) || !step(mailFrom, 200) || !step("RCPT TO:<" + address + ">", 200) ||
        !step("DATA", 300))
        return false;
    // Every recipient gets its own message id. The header is also composed per recipient because
    // the address is part of it, while the body text is shared.
    const std::string messageId = makeMessageId(composed.account.FromAddr.view());
    sendContent(session,
                composeHeader(HeaderInput{composed.account, composed.message, address, dateText,
                                          messageId, body}),
                body.text, SmtpLog::Off);
    if (!step(".", 200))
        return false;
    std::printf("ACCEPTED %s\n", address.c_str());
    return true;
}

// Connects, prints the agreed method, ESMTP flag and SIZE capability, and in send mode delivers to
// each address in turn. QUIT is always sent once connected. Exit code 1 means a failed connect, a
// failed QUIT, a failed attachment or a refused recipient.
int run(const std::string& mode, const Options& options) {
    std::optional<SmtpSession> session = connect(options);
    if (!session) {
        std::printf("CONNECT FAILED\n");
        return 1;
    }
    std::printf("CONNECTED method=%d esmtp=%d\n", int(session->authMethod()), session->esmtp());
    std::printf("SIZE=%s\n", SmtpCapability(session->capabilities(), "SIZE").c_str());
    bool accepted = true;
    if (mode == "send") {
        const Composed composed = compose(options);
        // A failed attachment leaves accepted false, so the loop below sends nothing, but QUIT
        // still follows.
        accepted = composed.usable;
        // The body, the date and the composed message are built once and reused for every
        // recipient.
        const MessageBody body =
            composeBody(composed.message, option(options, "tag"), composed.parts,
                        smtpOffers(session->capabilities(), "8BITMIME"));
        const std::string dateText = makeDateText();
        const std::string to = option(options, "to");
        std::size_t start = 0;
        // For example, to "a@x,b@y" tries "a@x", then "b@y". The loop stops at the first refused
        // address, and an empty "to" gives one attempt with an empty address.
        while (accepted) {
            const std::size_t end = to.find(',', start);
            accepted = sendTo(*session, composed, body, to.substr(start, end - start), dateText);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    if (!SmtpQuit(*session, SmtpLog::On)) {
        std::printf("QUIT FAILED\n");
        return 1;
    }
    std::printf("QUIT OK\n");
    return accepted ? 0 : 1;
}

} // namespace

// Exit code 2 means the mode argument is missing. Otherwise the exit code is run's 0 or 1.
int main(int count, char** arguments) {
    if (count < 2) {
        std::fprintf(stderr, "usage: smtp_peer_driver connect|send key=value ...\n");
        return 2;
    }
    const int result = run(arguments[1], readOptions(count, arguments));
    std::fflush(stdout);
    return result;
}
