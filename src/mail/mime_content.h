// mime_content: what one message copy sends between DATA and the end-of-data line.
//
// A message is made in two steps. Its body - everything after the header - is the
// same for every destination and is composed once per mailout (and per 8BITMIME
// choice); the header is composed per destination.
//
// Body forms:
//   text, no attachments      single part: Content-Type with charset and a transfer
//                             encoding chosen by content (mime_encoding)
//   HTML, no attachments      multipart/alternative: a text/plain part made from the
//                             HTML, then the HTML with the tag text before </body>
//   with attachments          multipart/mixed: the text part (or the alternative
//                             above), then each attachment part in list order
// The tag text follows a plain body after three empty lines and is followed by two
// (as a paragraph in HTML). Every line of `text` ends in CR LF; a body line never
// holds a lone CR or LF. The texts of the account and message are UTF-8; the body
// goes out as its stored bytes (already in the message's set) and the tag text is
// written in that set too (mime_header.h).
//
// Header order: From, To, Subject (only when set), Date, Message-ID, MIME-Version,
// Content-Type, Content-Transfer-Encoding (single part), X-Mailer, List-Unsubscribe
// and List-Unsubscribe-Post (when set), the account's custom headers (those naming
// a header written here are left out). Header bytes are ASCII: display name,
// subject and unstructured custom values RFC 2047-encoded (as UTF-8, the texts'
// own encoding), every field folded at 78.
//
//   composeBody(message, tagText, attachmentParts, eightBitMime)
//          the body; `eightBit` tells whether it needs BODY=8BITMIME
//   tagTextInSet(message, tagText)
//          the tag text as composeBody writes it: in the message's character set
//   composeBodyWithTagInSet(message, tagInSet, attachmentParts, eightBitMime)
//          composeBody with the tag text of tagTextInSet, converted once for the
//          many bodies of a personal mailout
//   composeHeader(input)
//          the header fields of one copy (each may hold folds, none ends in CR LF)
//   makeMessageId(fromAddress)
//          "<random.time@domain-of-the-sender>", new for every call
//   listUnsubscribeValue(options)
//          "<https-url>, <mailto:address>" of what is set; "" when neither is
//   isHtmlMessage(message)
//          true when the message's content type is text/html
//   isUnsubscribeUrl(url)
//          an https:// address of printable ASCII without blanks, quotes or angle
//          brackets (what List-Unsubscribe can carry)
//   forEachTextLine(text, visit)
//          the lines of a text: CR LF, lone CR and lone LF each end a line; a text
//          ending in a line break gives no extra empty line; an empty text gives none
//   forEachContentLine(header, body, visit)
//          the header lines, the empty line that ends the header, the body lines
//   sendContent(session, header, body, log, sent)
//          sends them with sendContentLine (dot-stuffed, queued without replies),
//          calling `sent` (when set) after each line, e.g. for progress
//   contentWireForm(text)
//          the lines of forEachTextLine as they go on the wire: dot-stuffed, each
//          ending in CR LF - made once for a body that every message shares
//   sendContentWithWireBody(session, header, bodyWire)
//          the same bytes as sendContent (without logging or visitor), the body
//          taken as one block in its wire form
#pragma once

#include "data/account.h"
#include "mail/smtp_session.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

enum class ContentSection { Header, Body };

struct MessageBody {
    std::vector<std::string> contentFields; // Content-Type (and -Transfer-Encoding)
    std::string text;                       // lines ending in CR LF
    bool eightBit = false;
};

struct HeaderInput {
    const Account& account;      // FromAddr, FromName, Headers, Mailing
    const MailMessage& message;  // Subject, CharacterSet
    std::string_view destination;
    std::string_view dateText;
    std::string_view messageId;
    const MessageBody& body;
    // A personal copy's own values (mailout_merge.h), in place of the account's
    // and the message's; null: the account's and the message's.
    const std::string* subject = nullptr;
    const std::vector<CustomHeader>* headers = nullptr;
    const MailingOptions* mailing = nullptr;
};

using ContentLineVisitor = std::function<void(std::string_view line, ContentSection section)>;

MessageBody composeBody(const MailMessage& message, std::string_view tagText,
                        const std::vector<std::string>& attachmentParts, bool eightBitMime);
std::string tagTextInSet(const MailMessage& message, std::string_view tagText);
MessageBody composeBodyWithTagInSet(const MailMessage& message, std::string_view tagInSet,
                                    const std::vector<std::string>& attachmentParts,
                                    bool eightBitMime);
std::vector<std::string> composeHeader(const HeaderInput& input);
std::string makeMessageId(std::string_view fromAddress);
std::string listUnsubscribeValue(const MailingOptions& options);
bool isUnsubscribeUrl(std::string_view url);
bool isHtmlMessage(const MailMessage& message);

void forEachTextLine(std::string_view text, const std::function<void(std::string_view)>& visit);
void forEachContentLine(const std::vector<std::string>& header, std::string_view body,
                        const ContentLineVisitor& visit);
void sendContent(SmtpSession& session, const std::vector<std::string>& header,
                 std::string_view body, SmtpLog log, const ContentLineVisitor& sent = {});
std::string contentWireForm(std::string_view text);
void sendContentWithWireBody(SmtpSession& session, const std::vector<std::string>& header,
                             std::string_view bodyWire);

} // namespace postvane
