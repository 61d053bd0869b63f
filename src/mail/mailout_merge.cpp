/*
 * Fills a mailout's placeholder texts for each recipient. The constructor parses the subject,
 * body, unsubscribe URL and each custom header value once into MergeTemplate objects, and keeps a
 * copy of the message without its body. missingName, lacksValue and fillFor then run those
 * templates against m_fields, which each call first points at the current recipient with
 * setRecipient. m_fields and m_converted are mutable members reused by every call, so these const
 * methods change shared state and one object serves one thread.
 */
#include "mail/mailout_merge.h"

#include "mail/mime_content.h"
#include "mail/mime_header.h"

#include <algorithm>

namespace postvane {

namespace {

// Tab counts as printable, as in the sample keepsPrintableAscii converts. Other control bytes and
// bytes at 0x7F or above make the value go through the converter; bytes above 0x7F are negative as
// char and fail the first test.
bool isPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\t'; });
}

// Whether the character set writes printable ASCII (and Tab) as the same bytes:
// then such values need no conversion, which costs two converters a value.
bool keepsPrintableAscii(std::string_view characterSet) {
    // The sample is Tab followed by every byte from space (0x20) to tilde (0x7E), 96 characters in
    // all. If converting it gives back the same bytes, any printable ASCII value can be copied
    // unchanged.
    std::string ascii = "\t";
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    return inCharacterSet(ascii, characterSet) == ascii;
}

} // namespace

MailoutMerge::MailoutMerge(const Account& account, const MailMessage& message,
                           const std::vector<std::string>& columns)
    : m_headers(account.Headers), m_mailing(account.Mailing), m_fields(columns),
      m_subject(MergeTemplate::parse(message.Subject.view())),
      m_body(MergeTemplate::parse(message.Body)),
      m_url(MergeTemplate::parse(account.Mailing.UnsubscribeUrl)),
      m_html(isHtmlMessage(message)),
      m_keepsAscii(keepsPrintableAscii(message.CharacterSet.view())) {
    // The copy keeps everything but the body, which is filled per recipient.
    m_message.Subject = message.Subject;
    m_message.ContentType = message.ContentType;
    m_message.CharacterSet = message.CharacterSet;
    m_message.LastSent = message.LastSent;
    m_message.Attachments = message.Attachments;
    for (const CustomHeader& header : account.Headers)
        m_headerValues.push_back(MergeTemplate::parse(header.Value));
    // This runs after the header templates were pushed, because templates() includes them.
    // personal() is true when the subject, body, URL or any header value holds a placeholder.
    const auto templates = this->templates();
    m_personal = std::any_of(templates.begin(), templates.end(),
                             [](const MergeTemplate* text) { return text->hasPlaceholders(); });
}

// Subject, body and URL come first, then the header values in the account's order. missingName
// reports in this order, so a bad subject placeholder is named before one in a header.
std::vector<const MergeTemplate*> MailoutMerge::templates() const {
    std::vector<const MergeTemplate*> all{&m_subject, &m_body, &m_url};
    for (const MergeTemplate& value : m_headerValues)
        all.push_back(&value);
    return all;
}

std::string MailoutMerge::missingName() const {
    for (const MergeTemplate* text : templates())
        if (std::string name = text->missingName(m_fields); !name.empty())
            return name;
    return {};
}

bool MailoutMerge::lacksValue(std::string_view address,
                              const std::vector<std::string>* values) const {
    m_fields.setRecipient(address, values);
    const auto templates = this->templates();
    return std::any_of(templates.begin(), templates.end(),
                       [this](const MergeTemplate* text) { return text->lacksValue(m_fields); });
}

void MailoutMerge::fillFor(std::string_view address, const std::vector<std::string>* values,
                           PersonalCopy& copy) const {
    // Subject, header values and URL are filled from the values as passed, in UTF-8. Only the body
    // below is filled after conversion to the message's character set.
    RecipientFields& fields = m_fields;
    fields.setRecipient(address, values);
    copy.subject = m_subject.fill(fields, MergeContext::Header);
    copy.headers = m_headers;
    // m_headerValues is indexed by position in m_headers; both were built from account.Headers in
    // the same order.
    for (std::size_t index = 0; index < copy.headers.size(); ++index)
        copy.headers[index].Value = m_headerValues[index].fill(fields, MergeContext::Header);
    copy.mailing = m_mailing;
    copy.mailing.UnsubscribeUrl = m_url.fill(fields, MergeContext::Url);
    copy.message = m_message;
    const std::string_view characterSet = m_message.CharacterSet.view();
    const MergeContext context = m_html ? MergeContext::Html : MergeContext::Text;
    // A body without placeholders needs no values, so the per-value conversion below is skipped.
    if (!m_body.hasPlaceholders()) {
        copy.message.Body = m_body.fill(fields, context);
        return;
    }
    // The body is stored in the message's character set; the values are UTF-8.
    const auto inBodySet = [&](std::string_view text) {
        return m_keepsAscii && isPrintableAscii(text) ? std::string(text)
                                                      : inCharacterSet(text, characterSet);
    };
    std::vector<std::string>& converted = m_converted;
    converted.clear();
    if (values)
        for (const std::string& value : *values)
            converted.push_back(inBodySet(value));
    // The address is converted too, so {{email}} in the body is in the same character set as the
    // other fields. The converted values stay in m_converted until the next call.
    const std::string convertedAddress = inBodySet(address);
    fields.setRecipient(convertedAddress, values ? &converted : nullptr);
    copy.message.Body = m_body.fill(fields, context);
}

} // namespace postvane
