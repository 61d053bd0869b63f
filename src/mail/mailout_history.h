// mailout_history: what the window shows of the mailout record (mailout_record.h)
// - past mailouts, the failed recipients of one, its rows as CSV, and the last
// outcome of a message. Each call opens the record file and closes it again; a
// missing record file is never created here (it reads as "no mailouts").
//
//   mailoutHistory(recordPath)      every job, newest first, with its counts
//   failedRecipients(recordPath, job)
//                                   the job's failed recipients with their replies,
//                                   in list order (what "Retry failed" sends to)
//   failedRecipientsText(rows)      UI_FAILEDLIST, then one "address: reply" line
//                                   per row (CR LF lines); "" without rows
//   exportMailoutCsv(recordPath, job, csvPath)
//                                   writes the job's rows as CSV (address, state,
//                                   reply, queue id - recipientsCsv) atomically,
//                                   mode 0600; NoJob when the record or the job
//                                   is missing, WriteFailed when the file could
//                                   not be written
//   addMailoutOutcomes(view, account, recordPath)
//                                   each entry of the message list gets the
//                                   outcome of the newest mailout of its message
//                                   from that account to the account's address
//                                   list (so a "Retry failed" run to a few does
//                                   not hide the mailout to all), else to any
//                                   list: outcomeText and the counts it sorts by
//                                   (left empty when there is none)
//   outcomeText(counts)             "Sent 19,998 of 20,000" (UI_OUTCOMESENT with
//                                   grouped numbers)
//   groupedNumber(number)           the number with the language's separator
//                                   (UI_DIGITGROUP: "," in English, "." in German)
//                                   between groups of three digits
// Pure apart from the files named and the language table; any thread.
#pragma once

#include "mail/mailout_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace postvane {

struct Account;
struct MessageViewEntry;

enum class CsvExport { Written, NoJob, WriteFailed };

std::vector<JobSummary> mailoutHistory(const std::string& recordPath);
std::vector<RecipientRow> failedRecipients(const std::string& recordPath, std::int64_t job);
std::string failedRecipientsText(const std::vector<RecipientRow>& rows);
CsvExport exportMailoutCsv(const std::string& recordPath, std::int64_t job,
                           const std::string& csvPath);
void addMailoutOutcomes(std::vector<MessageViewEntry>& view, const Account& account,
                        const std::string& recordPath);
std::string outcomeText(const RecipientCounts& counts);
std::string groupedNumber(std::uint64_t number);

} // namespace postvane
