// mailing_check: see mailing_check.h.
#include "mail/mailing_check.h"

#include "data/merge_template.h"
#include "lang/program_text.h"
#include "mail/mailout_text.h"
#include "mail/mime_content.h"

#include <algorithm>
#include <cctype>

namespace postvane {
namespace {

// Maps a key problem to its program-text key; None gives nullptr, which checkMailing reads as a
// usable key.
const char* keyProblemText(DkimKeyProblem problem) {
    switch (problem) {
    case DkimKeyProblem::Unreadable:
        return "ERR_SENDDKIMREAD";
    case DkimKeyProblem::NotAKey:
        return "ERR_SENDDKIMKEY";
    case DkimKeyProblem::TooWeak:
        return "ERR_SENDDKIMWEAK";
    case DkimKeyProblem::Unsupported:
        return "ERR_SENDDKIMTYPE";
    case DkimKeyProblem::None:
        break;
    }
    return nullptr;
}

// Any one of the three settings turns DKIM on, so a domain set without a selector or key path is
// reported as ERR_SENDDKIM rather than ignored.
bool usesDkim(const MailingOptions& options) {
    return !options.DkimDomain.empty() || !options.DkimSelector.empty() ||
           !options.DkimKeyPath.empty();
}

} // namespace

// For example, "mail.example" and "sel-1" pass, while ".example", "example." and "" fail.
bool isDkimName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) || character == '-' ||
               character == '.' || character == '_';
    });
}

MailingCheck checkMailing(const MailingOptions& options) {
    MailingCheck check;
    // A personal URL is checked in its form with empty values.
    const std::string url = MergeTemplate::parse(options.UnsubscribeUrl)
                                .fill(RecipientFields(), MergeContext::Url);
    // Only the first problem is kept, in this order, and the key file is read only when every
    // earlier check has passed.
    if (!options.UnsubscribeUrl.empty() && !isUnsubscribeUrl(url)) {
        check.problem =
            fillPlaceholder(ProgramText("ERR_SENDUNSUBURL"), "url", options.UnsubscribeUrl);
    } else if (!options.UnsubscribeMail.empty() && !IsValidEmailAddress(options.UnsubscribeMail)) {
        check.problem =
            fillPlaceholder(ProgramText("ERR_SENDUNSUBMAIL"), "addr", options.UnsubscribeMail);
    } else if (!usesDkim(options)) {
        check.problem.clear();
    } else if (!isDkimName(options.DkimDomain) || !isDkimName(options.DkimSelector) ||
               options.DkimKeyPath.empty()) {
        check.problem = ProgramText("ERR_SENDDKIM");
    } else {
        DkimKeyProblem problem = DkimKeyProblem::None;
        check.key = DkimKey::load(options.DkimKeyPath, problem);
        // The problem text names the key file through its "file" placeholder.
        if (const char* key = keyProblemText(problem); key != nullptr) {
            check.problem = fillPlaceholder(ProgramText(key), "file", options.DkimKeyPath);
            // The key is dropped on any problem, so check.key holds a value only when DKIM is
            // configured and its key is usable.
            check.key.reset();
        }
    }
    return check;
}

std::string mailingStatusText(const MailingOptions& options) {
    const MailingCheck check = checkMailing(options);
    if (!check.problem.empty())
        return check.problem;
    // No problem and no key means DKIM is not configured at all.
    if (!check.key)
        return ProgramText("UI_DKIMOFF");
    return fillPlaceholder(ProgramText("UI_DKIMREADY"), "algorithm", check.key->algorithm());
}

} // namespace postvane
