// mailout_history: see mailout_history.h.
#include "mail/mailout_history.h"

#include "data/account.h"
#include "data/message_view.h"
#include "lang/program_text.h"
#include "mail/mailout_identity.h"
#include "mail/mailout_text.h"
#include "platform/file_system.h"

namespace postvane {
namespace {

std::optional<MailoutRecord> openExisting(const std::string& recordPath) {
    // An empty path or an absent file gives nullopt before open is tried, so every caller treats
    // both as having no mailouts.
    if (recordPath.empty() || !fs::fileExists(recordPath))
        return std::nullopt;
    return MailoutRecord::open(recordPath);
}

} // namespace

std::vector<JobSummary> mailoutHistory(const std::string& recordPath) {
    std::optional<MailoutRecord> record = openExisting(recordPath);
    return record ? record->jobs() : std::vector<JobSummary>{};
}

std::vector<RecipientRow> failedRecipients(const std::string& recordPath, std::int64_t job) {
    std::vector<RecipientRow> failed;
    std::optional<MailoutRecord> record = openExisting(recordPath);
    // Job id 0 counts as no job, so nothing is read for it.
    if (!record || job == 0)
        return failed;
    // The loop keeps the temporary vector alive for its duration, so rows can be moved out rather
    // than copied.
    for (RecipientRow& row : record->recipients(job))
        if (row.outcome.state == RecipientState::Failed)
            failed.push_back(std::move(row));
    return failed;
}

std::string failedRecipientsText(const std::vector<RecipientRow>& rows) {
    if (rows.empty())
        return {};
    std::string text = ProgramText("UI_FAILEDLIST");
    for (const RecipientRow& row : rows)
        text += "\r\n" + row.address + ": " + row.outcome.reply;
    return text;
}

CsvExport exportMailoutCsv(const std::string& recordPath, std::int64_t job,
                           const std::string& csvPath) {
    std::optional<MailoutRecord> record = openExisting(recordPath);
    if (!record || job == 0)
        return CsvExport::NoJob;
    const std::vector<RecipientRow> rows = record->recipients(job);
    // A job without rows also counts as NoJob, so no CSV file is written for it.
    if (rows.empty())
        return CsvExport::NoJob;
    return fs::writeFileAtomically(csvPath, recipientsCsv(rows), fs::FileMode::Private)
               ? CsvExport::Written
               : CsvExport::WriteFailed;
}

void addMailoutOutcomes(std::vector<MessageViewEntry>& view, const Account& account,
                        const std::string& recordPath) {
    std::optional<MailoutRecord> record = openExisting(recordPath);
    if (!record)
        return;
    // Hashed once for all entries, through destinationList, the same way openRecord hashes a
    // mailout's addresses, so a full mailout to this list matches.
    const std::string list = listHash(destinationList(account.Addresses));
    for (MessageViewEntry& entry : view) {
        // Entries whose index falls outside account.Messages are skipped and keep their outcome
        // fields as they were.
        if (entry.messageIndex < 0 || std::size_t(entry.messageIndex) >= account.Messages.size())
            continue;
        const std::string key = messageKey(account.Messages[std::size_t(entry.messageIndex)]);
        std::optional<JobSummary> job = record->lastOutcome(account.Name.view(), key, list);
        if (!job)
            job = record->lastOutcome(account.Name.view(), key);
        if (!job)
            continue;
        entry.lastMailout = outcomeText(job->counts);
        entry.mailoutSent = job->counts.accepted;
        entry.mailoutTotal = job->counts.total;
    }
}

std::string groupedNumber(std::uint64_t number) {
    const std::string separator = ProgramText("UI_DIGITGROUP");
    std::string digits = std::to_string(number);
    // Groups are inserted from the right so earlier positions stay valid: 1234567 becomes 1234,567
    // and then 1,234,567 with "," as separator.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, separator);
    return digits;
}

std::string outcomeText(const RecipientCounts& counts) {
    // Fills "sent" first, then "total", each with its grouped number.
    std::string text = fillPlaceholder(ProgramText("UI_OUTCOMESENT"), "sent",
                                       groupedNumber(counts.accepted));
    return fillPlaceholder(std::move(text), "total", groupedNumber(counts.total));
}

} // namespace postvane
