#include "mail/mime_content.h"

#include "mail/mime_header.h"
#include "platform/program_info.h"

#include <string>

namespace postvane {
namespace {

std::string fromLine(const Account& account, std::string_view characterSet) {
    std::string line = "From: ";
    if (!account.FromName.empty())
        line += quotedValue(inCharacterSet(account.FromName.view(), characterSet)) + " ";
    return line + "<" + headerValue(account.FromAddr.view()) + ">";
}

std::string xMailerLine() {
    return std::string("X-Mailer: ") + kProgramName + " " + kProgramVersion + " (" + kWebAddress +
           ")";
}

void visitHeader(const MessageContent& content, const ContentLineVisitor& visit) {
    const MailMessage& message = content.message;
    const bool multipart = !message.Attachments.empty();
    const auto header = [&](const std::string& line) { visit(line, ContentSection::Header); };

    header(fromLine(content.account, message.CharacterSet.view()));
    header("To: " + headerValue(content.destination));
    if (!message.Subject.empty())
        header("Subject: " +
               headerValue(inCharacterSet(message.Subject.view(), message.CharacterSet.view())));
    header("Date: " + headerValue(content.dateText));
    if (multipart) {
        header("MIME-Version: 1.0");
        header("Content-Type: multipart/mixed; boundary=" + quotedValue(content.boundary));
    } else {
        header("Content-Type: " + headerValue(message.ContentType.view()) +
               "; charset=" + quotedValue(message.CharacterSet.view()));
        header("Content-Transfer-Encoding: 8bit");
    }
    header(xMailerLine());
    for (const CustomHeader& custom : content.account.Headers)
        header(headerValue(custom.Name) + ": " + headerValue(custom.Value));
    header("");
    header("");
    if (!multipart)
        return;
    header("This is a multi-part message in MIME format.");
    header("");
    header("");
    header("--" + headerValue(content.boundary));
    header("Content-Type: " + headerValue(message.ContentType.view()) + ";");
    header("        format=flowed;");
    header("        charset=" + quotedValue(message.CharacterSet.view()) + ";");
    header("        reply-type=original");
    header("Content-Transfer-Encoding: 8bit");
    header("");
    header("");
}

void visitTagText(std::string_view tagText, std::string_view characterSet,
                  const ContentLineVisitor& visit) {
    if (tagText.empty() || tagText == ".")
        return;
    // The tag text is part of the body, which is written in the message's set.
    const std::string text = inCharacterSet(tagText, characterSet);
    for (int blank = 0; blank < 3; ++blank)
        visit("", ContentSection::TagText);
    forEachTextLine(text, [&](std::string_view line) { visit(line, ContentSection::TagText); });
    for (int blank = 0; blank < 2; ++blank)
        visit("", ContentSection::TagText);
}

} // namespace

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

void forEachContentLine(const MessageContent& content, const ContentLineVisitor& visit) {
    visitHeader(content, visit);
    forEachTextLine(content.message.Body,
                    [&](std::string_view line) { visit(line, ContentSection::Body); });
    visitTagText(content.tagText, content.message.CharacterSet.view(), visit);
    forEachTextLine(content.attachmentBlock,
                    [&](std::string_view line) { visit(line, ContentSection::AttachmentBlock); });
}

void sendContent(SmtpSession& session, const MessageContent& content, SmtpLog log,
                 const ContentLineVisitor& sent) {
    forEachContentLine(content, [&](std::string_view line, ContentSection section) {
        sendContentLine(session, line, log);
        if (sent)
            sent(line, section);
    });
}

} // namespace postvane
