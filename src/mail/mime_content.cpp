/*
 * Composes a message's MIME body and header and writes them to an SMTP session. readablePart turns
 * the stored body plus tag text into a text part, or for HTML a multipart/alternative of generated
 * text and HTML. composeBodyWithTagInSet wraps that with ready-made attachment parts in
 * multipart/mixed. composeHeader adds the address, subject, date and id fields plus the body's
 * content fields. The send helpers split header and body into lines and send them, with an empty
 * line between.
 */
#include "mail/mime_content.h"

#include "data/blank_text.h"
#include "data/header_lines.h"
#include "mail/mime_attachment.h"
#include "mail/mime_encoding.h"
#include "mail/mime_header.h"
#include "mail/mime_html.h"
#include "platform/program_info.h"

#include <cctype>
#include <ctime>
#include <string>

namespace postvane {
namespace {

// fields hold whole header fields without line ends; eightBit marks a body sent with the 8bit
// encoding, which a container inherits.
struct Part {
    std::vector<std::string> fields;
    std::string body; // lines ending in CR LF
    bool eightBit = false;
};

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& character : result)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    return result;
}

// The message's content type as a "type/subtype" token; text/plain when unusable.
std::string mediaType(const MailMessage& message) {
    // Any space, quote or parameter separator in the lower-cased value makes it unusable. A value
    // such as "text/html; charset=x" arriving here therefore reads as text/plain.
    const std::string type = lower(trimBlanks(headerValue(message.ContentType.view())));
    const std::size_t slash = type.find('/');
    const bool usable = slash != std::string::npos && slash > 0 && slash + 1 < type.size() &&
                        type.find_first_of(" ;\"()<>@,:\\[]?=") == std::string::npos &&
                        isAscii(type);
    return usable ? type : "text/plain";
}

// The declared character set; without one, what the bytes are.
std::string bodyCharset(const MailMessage& message, std::string_view text) {
    // A declared set is used as given. Otherwise plain ASCII gives us-ascii, valid UTF-8 gives
    // utf-8 and anything else windows-1252.
    const std::string declared(trimBlanks(headerValue(message.CharacterSet.view())));
    if (!declared.empty())
        return declared;
    if (isAscii(text))
        return "us-ascii";
    return isValidUtf8(text) ? "utf-8" : "windows-1252";
}

// Afterwards every line, including an unterminated last one, ends in CR LF, and bare CR or LF
// becomes CR LF.
std::string normalizedLines(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    forEachTextLine(text, [&](std::string_view line) { lines.append(line).append("\r\n"); });
    return lines;
}

Part textPart(const std::string& type, const std::string& charset, std::string_view text,
              bool eightBitMime) {
    Part part;
    const TransferEncoding encoding = textEncoding(shapeOf(text), eightBitMime);
    part.fields.push_back(foldedField("Content-Type", type + "; " + parameter("charset", charset)));
    part.fields.push_back(std::string("Content-Transfer-Encoding: ") +
                          transferEncodingName(encoding));
    if (encoding == TransferEncoding::QuotedPrintable) {
        part.body = quotedPrintable(text);
        // Quoted-printable text gets a final CR LF only when non-empty, matching the other branch,
        // where every line ends in CR LF.
        if (!part.body.empty())
            part.body += "\r\n";
    } else {
        part.body = normalizedLines(text);
    }
    part.eightBit = encoding == TransferEncoding::EightBit;
    return part;
}

std::string rendered(const Part& part) {
    std::string text;
    for (const std::string& field : part.fields)
        text.append(field).append("\r\n");
    return text.append("\r\n").append(part.body);
}

// Each inner part follows a delimiter line and gets a CR LF if it lacks one, as attachmentPart's
// text does. A closing delimiter ends the body. Each call draws a new boundary, so nested
// containers differ.
Part multipart(std::string_view subtype, const std::vector<std::string>& parts, bool eightBit) {
    const std::string boundary = makeBoundary();
    Part part;
    part.fields.push_back(foldedField(
        "Content-Type", "multipart/" + std::string(subtype) + "; boundary=\"" + boundary + "\""));
    part.body = "This is a multi-part message in MIME format.\r\n";
    for (const std::string& inner : parts) {
        part.body.append("--").append(boundary).append("\r\n").append(inner);
        if (!part.body.ends_with("\r\n"))
            part.body += "\r\n";
    }
    part.body.append("--").append(boundary).append("--\r\n");
    part.eightBit = eightBit;
    return part;
}

// The text of the message as a reader sees it: a text part, or for HTML the
// alternative of generated text and HTML. The tag text is inside either.
// The body is stored in the message's set; the tag text joins it there.
Part readablePart(const MailMessage& message, std::string_view tagText, bool eightBitMime) {
    const std::string type = mediaType(message);
    const std::string_view body = message.Body;
    if (type != "text/html") {
        std::string text(body);
        // Example: body "Hi" and tag "Bye" give "Hi", three empty lines, "Bye" and two empty
        // lines, all CR LF. The charset is then judged on this joined text.
        if (!tagText.empty() && tagText != ".") {
            text = normalizedLines(text) + "\r\n\r\n\r\n" + normalizedLines(tagText) + "\r\n\r\n";
        }
        return textPart(type, bodyCharset(message, text), text, eightBitMime);
    }
    // The tag text goes into the markup first, and both alternatives share the charset judged on
    // that HTML. The flag tells htmlToText the text is UTF-8 when the set reads "utf-8" or "utf8"
    // in any case.
    const std::string html = htmlWithTagText(body, tagText);
    const std::string charset = bodyCharset(message, html);
    const std::string lowered = lower(charset);
    const bool utf8 = lowered == "utf-8" || lowered == "utf8";
    const Part plain = textPart("text/plain", charset, htmlToText(html, utf8), eightBitMime);
    const Part rich = textPart("text/html", charset, html, eightBitMime);
    return multipart("alternative", {rendered(plain), rendered(rich)},
                     plain.eightBit || rich.eightBit);
}

// Header names whose values have a structure (addresses, message ids): only the
// words that need it are encoded, so addresses stay readable for the receiver.
bool isStructuredName(std::string_view name) {
    static const char* const structured[] = {"reply-to", "cc", "bcc", "sender", "in-reply-to",
                                             "references", "return-path", "resent-from",
                                             "resent-to", "resent-cc", "resent-sender"};
    const std::string lowered = lower(name);
    for (const char* entry : structured)
        if (lowered == entry)
            return true;
    return false;
}

// ASCII values pass unchanged, and unstructured fields are encoded whole. Structured ones are
// split at single spaces so only non-ASCII words become encoded words and addresses stay plain.
std::string customValue(std::string_view name, std::string_view value) {
    const std::string clean = headerValue(value);
    if (isAscii(clean))
        return clean;
    if (!isStructuredName(name))
        return unstructuredText(clean, "");
    std::string out;
    std::size_t start = 0;
    while (start <= clean.size()) {
        std::size_t end = clean.find(' ', start);
        if (end == std::string::npos)
            end = clean.size();
        const std::string_view word = std::string_view(clean).substr(start, end - start);
        if (!out.empty())
            out += ' ';
        out += isAscii(word) ? std::string(word) : encodedWords(word, headerCharset(word, ""));
        start = end + 1;
    }
    return out;
}

std::string fromValue(const Account& account) {
    const std::string address = "<" + headerValue(account.FromAddr.view()) + ">";
    if (account.FromName.empty())
        return address;
    return displayName(account.FromName.view(), "") + " " + address;
}

} // namespace

// Converts the tag text once here. Callers composing many copies can call tagTextInSet once and
// reuse it with composeBodyWithTagInSet.
MessageBody composeBody(const MailMessage& message, std::string_view tagText,
                        const std::vector<std::string>& attachmentParts, bool eightBitMime) {
    return composeBodyWithTagInSet(message, tagTextInSet(message, tagText), attachmentParts,
                                   eightBitMime);
}

std::string tagTextInSet(const MailMessage& message, std::string_view tagText) {
    return inCharacterSet(tagText, message.CharacterSet.view());
}

MessageBody composeBodyWithTagInSet(const MailMessage& message, std::string_view tagInSet,
                                    const std::vector<std::string>& attachmentParts,
                                    bool eightBitMime) {
    Part part = readablePart(message, tagInSet, eightBitMime);
    // Attachments follow the readable part in multipart/mixed. Only the readable part decides
    // eightBit, since attachmentPart's output is base64.
    if (!attachmentParts.empty()) {
        std::vector<std::string> parts;
        parts.reserve(attachmentParts.size() + 1);
        parts.push_back(rendered(part));
        parts.insert(parts.end(), attachmentParts.begin(), attachmentParts.end());
        part = multipart("mixed", parts, part.eightBit);
    }
    return MessageBody{std::move(part.fields), std::move(part.body), part.eightBit};
}

bool isHtmlMessage(const MailMessage& message) {
    return mediaType(message) == "text/html";
}

std::vector<std::string> composeHeader(const HeaderInput& input) {
    const MailMessage& message = input.message;
    // Each non-null pointer overrides the message's subject, the account's mailing options or its
    // custom headers; null uses the stored value.
    const std::string_view subject = input.subject ? *input.subject : message.Subject.view();
    const MailingOptions& mailing = input.mailing ? *input.mailing : input.account.Mailing;
    const std::vector<CustomHeader>& headers = input.headers ? *input.headers : input.account.Headers;
    std::vector<std::string> fields;
    fields.push_back(foldedField("From", fromValue(input.account)));
    fields.push_back(foldedField("To", headerValue(input.destination)));
    if (!subject.empty())
        fields.push_back(foldedField(
            "Subject", unstructuredText(subject, message.CharacterSet.view())));
    fields.push_back("Date: " + headerValue(input.dateText));
    fields.push_back("Message-ID: " + headerValue(input.messageId));
    fields.push_back("MIME-Version: 1.0");
    fields.insert(fields.end(), input.body.contentFields.begin(), input.body.contentFields.end());
    fields.push_back(std::string("X-Mailer: ") + kProgramName + " " + kProgramVersion + " (" +
                     kWebAddress + ")");
    const std::string unsubscribe = listUnsubscribeValue(mailing);
    if (!unsubscribe.empty()) {
        fields.push_back(foldedField("List-Unsubscribe", unsubscribe));
        // List-Unsubscribe-Post is added only when a URL is set, not for a mailto address alone.
        if (!mailing.UnsubscribeUrl.empty())
            fields.push_back("List-Unsubscribe-Post: List-Unsubscribe=One-Click");
    }
    for (const CustomHeader& custom : headers) {
        const std::string name = headerValue(custom.Name);
        // Entries with invalid or reserved names are skipped silently rather than failing the
        // message.
        if (!isHeaderFieldName(name) || isReservedHeaderName(name))
            continue; // stored before such names were refused
        fields.push_back(foldedField(name, customValue(name, custom.Value)));
    }
    return fields;
}

std::string makeMessageId(std::string_view fromAddress) {
    const std::size_t at = fromAddress.rfind('@');
    std::string domain = at == std::string_view::npos ? "" : lower(fromAddress.substr(at + 1));
    const bool usable = !domain.empty() && isAscii(domain) &&
                        domain.find_first_of(" <>()[]\\,;:\"@\r\n") == std::string::npos;
    if (!usable)
        domain = "postvane.invalid";
    std::string id = "<";
    id.append(randomHex(16)).append(".").append(std::to_string(std::time(nullptr)));
    id.append("@").append(domain).append(">");
    return id;
}

std::string listUnsubscribeValue(const MailingOptions& options) {
    std::string value;
    if (!options.UnsubscribeUrl.empty())
        value.append("<").append(headerValue(trimBlanks(options.UnsubscribeUrl))).append(">");
    if (!options.UnsubscribeMail.empty()) {
        value.append(value.empty() ? "<mailto:" : ", <mailto:");
        value.append(headerValue(trimBlanks(options.UnsubscribeMail))).append(">");
    }
    return value;
}

bool isUnsubscribeUrl(std::string_view url) {
    if (!lower(url).starts_with("https://") || url.size() <= 8)
        return false;
    for (const char character : url) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (byte <= 32 || byte >= 127 || character == '<' || character == '>' || character == '"')
            return false;
    }
    return true;
}

// CR, LF and CR LF each end a line, and a final terminator adds no empty line. Example:
// "a\r\n\r\nb\n" visits "a", "" and "b"; empty text visits nothing.
void forEachTextLine(std::string_view text, const std::function<void(std::string_view)>& visit) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        visit(text.substr(start, at - start));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        visit(text.substr(start));
}

void forEachContentLine(const std::vector<std::string>& header, std::string_view body,
                        const ContentLineVisitor& visit) {
    for (const std::string& field : header)
        forEachTextLine(field, [&](std::string_view line) { visit(line, ContentSection::Header); });
    visit("", ContentSection::Header);
    forEachTextLine(body, [&](std::string_view line) { visit(line, ContentSection::Body); });
}

void sendContent(SmtpSession& session, const std::vector<std::string>& header,
                 std::string_view body, SmtpLog log, const ContentLineVisitor& sent) {
    // sent sees each line, with its section, only after it was passed to sendContentLine.
    forEachContentLine(header, body, [&](std::string_view line, ContentSection section) {
        sendContentLine(session, line, log);
        if (sent)
            sent(line, section);
    });
}

// Normalizes line ends to CR LF and doubles a leading '.', so no body line can read as the SMTP
// end-of-data marker.
std::string contentWireForm(std::string_view text) {
    std::string wire;
    wire.reserve(text.size() + text.size() / 64 + 2);
    forEachTextLine(text, [&wire](std::string_view line) {
        if (!line.empty() && line.front() == '.')
            wire.push_back('.');
        wire.append(line).append("\r\n");
    });
    return wire;
}

// Header lines go out unlogged. The body is written raw, bypassing sendContentLine, so bodyWire
// must already be in wire form, such as contentWireForm's output.
void sendContentWithWireBody(SmtpSession& session, const std::vector<std::string>& header,
                             std::string_view bodyWire) {
    for (const std::string& field : header)
        forEachTextLine(field, [&session](std::string_view line) {
            sendContentLine(session, line, SmtpLog::Off);
        });
    sendContentLine(session, "", SmtpLog::Off);
    session.channel().writeWire(bodyWire);
}

} // namespace postvane
