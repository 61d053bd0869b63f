// mailout_merge: the personal parts of a mailout - the subject, the body, the
// custom header values and the unsubscribe URL filled in for each recipient from
// the fields of the address list (data/merge_template.h, data/field_store.h).
//
//   MailoutMerge(account, message, columns)
//          parses the message's and the account's texts once; `columns` are the
//          field names of the account's list
//     personal()       true when any of those texts holds a placeholder
//     missingName()    the first placeholder naming no column ("" when all do):
//                      the mailout must not start
//     fillFor(address, values, copy)
//          the recipient's parts into `copy` (values in column order, null when
//          the address has none). Body values are written in the message's
//          character set and HTML-escaped in an HTML body; subject and header
//          values never carry CR or LF; every value in the unsubscribe URL is
//          percent-encoded. The body is the message's as stored (UTF-8 values
//          are converted to its character set).
//     lacksValue(address, values)
//          true when a placeholder without a fallback meets an empty value
// The object reads the account and message only while it is constructed; it
// belongs to one thread.
#pragma once

#include "data/account.h"
#include "data/merge_template.h"

#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct PersonalCopy {
    MailMessage message; // Subject unused: see `subject`
    std::string subject;
    std::vector<CustomHeader> headers;
    MailingOptions mailing;
};

class MailoutMerge {
public:
    MailoutMerge(const Account& account, const MailMessage& message,
                 const std::vector<std::string>& columns);

    bool personal() const { return m_personal; }
    std::string missingName() const;
    void fillFor(std::string_view address, const std::vector<std::string>* values,
                 PersonalCopy& copy) const;
    bool lacksValue(std::string_view address, const std::vector<std::string>* values) const;

private:
    std::vector<const MergeTemplate*> templates() const;

    MailMessage m_message;
    std::vector<CustomHeader> m_headers;
    MailingOptions m_mailing;
    mutable RecipientFields m_fields; // the current recipient of a fill
    mutable std::vector<std::string> m_converted; // its values in the body's set
    MergeTemplate m_subject;
    MergeTemplate m_body;
    MergeTemplate m_url;
    std::vector<MergeTemplate> m_headerValues;
    bool m_html = false;
    bool m_keepsAscii = false; // the body's set writes printable ASCII unchanged
    bool m_personal = false;
};

} // namespace postvane
