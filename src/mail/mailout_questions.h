// mailout_questions: what the window asks before a mailout, and how it reads
// the answers - without a display.
//
//   sendQuestionText(account, messageIndex)
//       "MSG_SENDASK" with %account% the account's name and %subject% the subject
//       of Messages[messageIndex] - the message that will go out (the caller maps
//       the selected row of the sorted list through messageIndexForRow of
//       message_view.h, as the mailout does); an index outside the list gives an
//       empty subject; a line "MSG_SENDCOUNT" with the number of addresses of
//       the list. Then a blank line and "MSG_WARNING".
//   resumeQuestion(account, messageIndex, interrupted)
//       the question when an interrupted mailout of that message to that list is on
//       record: "MSG_SENDRESUMEASK" with the account, subject and the record's
//       counts; Yes is "Resume (N remaining)", No "Send to all", then Cancel.
//   testAddressFromAnswer(answer)
//       the typed test address with A-Z lower-cased (bytes above 127 are kept as
//       they are, whatever the process locale); nullopt when it is not a valid
//       address (IsValidEmailAddress of account.h)
// Pure apart from reading the language table.
#pragma once

#include "data/account.h"
#include "mail/mailout_record.h"
#include "platform/message_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

std::string sendQuestionText(const Account& account, int messageIndex);
std::optional<std::string> testAddressFromAnswer(std::string_view answer);
MessageBoxRequest resumeQuestion(const Account& account, int messageIndex,
                                 const JobSummary& interrupted);

} // namespace postvane
