#include "mail/smtp_envelope.h"

#include "mail/inet_text.h"
#include "mail/smtp_reply.h"

namespace postvane {

namespace {

// Reads the next reply of the group unless an earlier one is already missing:
// the server is gone or out of step, and waiting again would only add time-outs.
void readInto(SmtpSession& session, std::string& reply, bool& missing, SmtpLog log) {
    if (missing) {
        reply = InetText(kInetNoResponse);
        return;
    }
    reply = SmtpCommand(session, "", log);
    missing = !session.isOpen() || reply == InetText(kInetNoResponse);
}

} // namespace

const std::string& EnvelopeReplies::replyTo(EnvelopeStep step) const {
    switch (step) {
    case EnvelopeStep::Reset: return reset;
    case EnvelopeStep::Mail: return mail;
    case EnvelopeStep::Rcpt: return rcpt;
    case EnvelopeStep::Data: break;
    }
    return data;
}

std::optional<EnvelopeStep> EnvelopeReplies::firstRefusal() const {
    if (!reset.empty() && !SmtpReplyOk(reset, 200))
        return EnvelopeStep::Reset;
    if (!SmtpReplyOk(mail, 200))
        return EnvelopeStep::Mail;
    if (!SmtpReplyOk(rcpt, 200))
        return EnvelopeStep::Rcpt;
    if (!SmtpReplyOk(data, 300))
        return EnvelopeStep::Data;
    return std::nullopt;
}

bool smtpPipelining(const SmtpSession& session) {
    return smtpOffers(session.capabilities(), "PIPELINING");
}

EnvelopeReplies sendEnvelopeGroup(SmtpSession& session, const SmtpEnvelope& envelope, SmtpLog log) {
    if (envelope.reset)
        SmtpCommand(session, "RSET", log, SmtpReply::None);
    SmtpCommand(session, envelope.mailFrom, log, SmtpReply::None);
    SmtpCommand(session, envelope.rcptTo, log, SmtpReply::None);
    SmtpCommand(session, "DATA", log, SmtpReply::None);

    EnvelopeReplies replies;
    if (envelope.reset)
        readInto(session, replies.reset, replies.replyMissing, log);
    readInto(session, replies.mail, replies.replyMissing, log);
    readInto(session, replies.rcpt, replies.replyMissing, log);
    readInto(session, replies.data, replies.replyMissing, log);
    // A server may take DATA with no recipient left (RFC 2920 3.1): the empty
    // message is ended at once, and its reply read, so the next group stays in step.
    if (!replies.replyMissing && SmtpReplyOk(replies.data, 300) &&
        (!SmtpReplyOk(replies.mail, 200) || !SmtpReplyOk(replies.rcpt, 200))) {
        const std::string ended = SmtpCommand(session, ".", log);
        replies.replyMissing = !session.isOpen() || ended == InetText(kInetNoResponse);
    }
    return replies;
}

} // namespace postvane
