// mailout_questions: see mailout_questions.h.
#include "mail/mailout_questions.h"

#include "data/address_tokens.h"
#include "lang/program_text.h"
#include "mail/mailout_destinations.h"
#include "mail/mailout_text.h"

namespace postvane {
namespace {

// An index outside Messages gives an empty subject instead of reading past the vector.
std::string subjectOf(const Account& account, int messageIndex) {
    if (messageIndex < 0 || std::size_t(messageIndex) >= account.Messages.size())
        return {};
    return account.Messages[std::size_t(messageIndex)].Subject.str();
}

} // namespace

std::string sendQuestionText(const Account& account, int messageIndex) {
    std::string question =
        fillPlaceholder(ProgramText("MSG_SENDASK"), "account", account.Name.view());
    question = fillPlaceholder(std::move(question), "subject", subjectOf(account, messageIndex));
    // An empty address list is counted as 0 without constructing a DestinationCursor over it.
    const std::size_t recipients =
        account.Addresses.empty() ? 0 : DestinationCursor(account.Addresses).count();
    // The lines are joined with CRLF, with a blank line before the MSG_WARNING text.
    question += "\r\n" + fillPlaceholder(ProgramText("MSG_SENDCOUNT"), "count", recipients);
    return question + "\r\n\r\n" + ProgramText("MSG_WARNING");
}

MessageBoxRequest resumeQuestion(const Account& account, int messageIndex,
                                 const JobSummary& interrupted) {
    // The text gets the account name, the subject and the interrupted job's accepted, total and
    // remaining counts, each by its own placeholder.
    std::string text = fillPlaceholder(ProgramText("MSG_SENDRESUMEASK"), "account",
                                       account.Name.view());
    text = fillPlaceholder(std::move(text), "subject", subjectOf(account, messageIndex));
    text = fillPlaceholder(std::move(text), "sent", interrupted.counts.accepted);
    text = fillPlaceholder(std::move(text), "count", interrupted.counts.total);
    text = fillPlaceholder(std::move(text), "remaining", interrupted.counts.remaining());
    MessageBoxRequest request;
    request.text = std::move(text);
    request.buttons = MessageButtons::YesNoCancel;
    request.icon = MessageIcon::Question;
    // The button texts follow the YesNoCancel order. Yes resumes, labelled with the remaining
    // count; No starts afresh with UI_SENDALL; Cancel is the third.
    request.buttonTexts = {
        fillPlaceholder(ProgramText("UI_SENDRESUME"), "remaining", interrupted.counts.remaining()),
        ProgramText("UI_SENDALL"), ProgramText("UI_CANCEL")};
    return request;
}

std::optional<std::string> testAddressFromAnswer(std::string_view answer) {
    // The answer is lower-cased before the check, so a valid mixed-case address comes back in
    // lower case. An answer that fails IsValidEmailAddress gives nullopt.
    std::string address = toLowerAscii(answer);
    if (!IsValidEmailAddress(address))
        return std::nullopt;
    return address;
}

} // namespace postvane
