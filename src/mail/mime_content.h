// mime_content: the lines of one message as sent between DATA and the end-of-data
// line, for one destination.
//
// Order: From, To, Subject (only when set), Date, the content-type lines (single
// part "8bit", or "multipart/mixed" with MIME-Version), X-Mailer, the account's
// custom headers, two empty lines, the text-part header (multipart only), the
// body lines, the tag text, the attachment block. Header values never carry CR
// or LF. The texts of the account and message are UTF-8; the subject, the sender
// name and the tag text go out in the message's character set (mime_header.h),
// the body as its stored bytes (already in that set).
//
//   forEachTextLine(text, visit)
//                        the lines of a body or tag text: CR LF, lone CR and lone LF
//                        each end a line; a text ending in a line break gives no
//                        extra empty line; an empty text gives none
//   forEachContentLine(content, visit)
//                        every line in order (not yet dot-stuffed), with the section
//                        it belongs to; the attachment block is visited as views into
//                        the caller's block, never copied
//   sendContent(session, content, log, sent)
//                        sends every line with sendContentLine (dot-stuffed, queued
//                        without replies) and then calls `sent` (when set) with the
//                        line and its section, e.g. for progress
// `content` only borrows its texts; they must outlive the call.
#pragma once

#include "data/account.h"
#include "mail/smtp_session.h"

#include <functional>
#include <string_view>

namespace postvane {

enum class ContentSection { Header, Body, TagText, AttachmentBlock };

struct MessageContent {
    const Account& account;           // FromAddr, FromName, Headers
    const MailMessage& message;       // Subject, ContentType, CharacterSet, Body, Attachments
    std::string_view destination;     // the To address
    std::string_view dateText;        // made once per mailout (mime_date)
    std::string_view tagText;         // the "TagText" setting
    std::string_view boundary;        // "" when the message has no attachments
    std::string_view attachmentBlock; // "" when the message has no attachments
};

using ContentLineVisitor = std::function<void(std::string_view line, ContentSection section)>;

void forEachTextLine(std::string_view text, const std::function<void(std::string_view)>& visit);
void forEachContentLine(const MessageContent& content, const ContentLineVisitor& visit);
void sendContent(SmtpSession& session, const MessageContent& content, SmtpLog log,
                 const ContentLineVisitor& sent = {});

} // namespace postvane
