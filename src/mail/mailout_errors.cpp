#include "mail/mailout_errors.h"

#include "data/account.h"
#include "lang/program_text.h"
#include "mail/log_file.h"

namespace postvane {

namespace {

std::string_view withoutOuterLineBreaks(std::string_view text) {
    while (text.starts_with("\r\n"))
        text.remove_prefix(2);
    while (text.ends_with("\r\n"))
        text.remove_suffix(2);
    return text;
}

} // namespace

void MailoutErrors::record(std::string_view text, ErrorMode mode) {
    if (text.empty())
        return;
    if (mode == ErrorMode::Append && !m_text.empty()) {
        m_text += "\r\n";
        ++m_entries;
    } else {
        m_text.clear();
        m_entries = 1;
    }
    m_text += text;
    WriteLog(text);
}

void MailoutErrors::handTo(Account& account) const {
    if (m_text.empty()) {
        account.ErrorCount = 0;
        return;
    }
    // A server reply inside an error may span lines: the count is of errors
    // recorded, not of lines, so a two-line reply does not count twice.
    account.ErrorCount = std::int32_t(m_entries);
    account.ErrorText = ProgramText("ERR_SENDLIST1") + "\r\n\r\n";
    account.ErrorText += withoutOuterLineBreaks(m_text);
}

} // namespace postvane
