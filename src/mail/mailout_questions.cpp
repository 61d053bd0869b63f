// mailout_questions: see mailout_questions.h.
#include "mail/mailout_questions.h"

#include "data/address_tokens.h"
#include "lang/program_text.h"
#include "mail/mailout_text.h"

namespace postvane {

std::string sendQuestionText(const Account& account, int messageIndex) {
    std::string subject;
    if (messageIndex >= 0 && std::size_t(messageIndex) < account.Messages.size())
        subject = account.Messages[std::size_t(messageIndex)].Subject.str();
    std::string question =
        fillPlaceholder(ProgramText("MSG_SENDASK"), "account", account.Name.view());
    question = fillPlaceholder(std::move(question), "subject", subject);
    return question + "\r\n\r\n" + ProgramText("MSG_WARNING");
}

std::optional<std::string> testAddressFromAnswer(std::string_view answer) {
    std::string address = toLowerAscii(answer);
    if (!IsValidEmailAddress(address))
        return std::nullopt;
    return address;
}

} // namespace postvane
