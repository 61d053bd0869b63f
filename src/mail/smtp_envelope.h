// smtp_envelope: the envelope of one transaction sent as a group (RFC 2920
// PIPELINING) - an optional RSET, MAIL FROM, RCPT TO and DATA in one write - and
// their replies read back in order, each matched to its command.
//
//   smtpPipelining(session)   true when the server offered PIPELINING in its EHLO reply
//   sendEnvelopeGroup(session, envelope, log)
//                             writes the group, then reads one reply per command, in
//                             the order sent. With log on, the commands are logged
//                             as "Sent: ..." in the order written, then each reply as
//                             "Received: ..." - the order they crossed the wire. Once
//                             a reply is missing (time-out or closed connection) the
//                             later ones are not waited for: each reads "No response"
//                             (InetText 102) and `replyMissing` is set. When the
//                             server accepted DATA although MAIL FROM or RCPT TO was
//                             refused, a lone "." ends the empty message at once (its
//                             reply is read and logged) so the session is ready for
//                             the next transaction.
//   EnvelopeReplies::firstRefusal()
//                             the first command whose reply is not the wanted one
//                             (2xx, DATA 3xx), or nullopt when all were accepted
// A group belongs to the session's thread.
#pragma once

#include "mail/smtp_session.h"

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

struct SmtpEnvelope {
    bool reset = false;        // RSET first: the previous transaction failed
    std::string_view mailFrom; // the whole "MAIL FROM:<...>" line
    std::string_view rcptTo;   // the whole "RCPT TO:<...>" line
};

enum class EnvelopeStep { Reset, Mail, Rcpt, Data };

struct EnvelopeReplies {
    std::string reset; // "" when no RSET was sent
    std::string mail;
    std::string rcpt;
    std::string data;
    bool replyMissing = false;

    std::optional<EnvelopeStep> firstRefusal() const;
    const std::string& replyTo(EnvelopeStep step) const;
};

bool smtpPipelining(const SmtpSession& session);
EnvelopeReplies sendEnvelopeGroup(SmtpSession& session, const SmtpEnvelope& envelope, SmtpLog log);

} // namespace postvane
