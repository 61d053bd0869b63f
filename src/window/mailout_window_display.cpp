/*
 * Implements MailoutDisplay for the main window. Most calls are passed on unchanged to MainWindow
 * or its message page. showErrors reads the failed recipients of job from the mailout record and
 * adds them to the dialog text. It also offers the retry, CSV and log actions, and keeps the
 * failed addresses when the dialog reports that the user chose to retry. takeRetryDestinations
 * hands those addresses out once.
 */
#include "window/mailout_window_display.h"

#include "data/settings.h"
#include "mail/mailout_history.h"
#include "mail/mailout_options.h"
#include "pages/message_page.h"
#include "ui/mailout_csv_export.h"
#include "ui/send_errors_dialog.h"
#include "window/main_window.h"

#include <utility>

namespace postvane {
namespace {

// The recipients' addresses joined by "," as the mailout reads a destination list.
std::string addressList(const std::vector<RecipientRow>& recipients) {
    // A comma goes only between addresses, so rows a and b give "a,b" and no rows give "".
    std::string list;
    for (const RecipientRow& recipient : recipients)
        list += (list.empty() ? "" : ",") + recipient.address;
    return list;
}

} // namespace

void MainWindowMailoutDisplay::setStatusText(const QString& text) {
    m_window.setStatusText(text);
}

void MainWindowMailoutDisplay::setStatusParts(int parts) {
    m_window.setStatusParts(parts);
}

void MainWindowMailoutDisplay::setStatusProgress(int percent) {
    m_window.setStatusProgress(percent);
}

void MainWindowMailoutDisplay::setMailoutRunning(bool running) {
    m_window.setMailoutRunning(running);
}

void MainWindowMailoutDisplay::redrawMessageList() {
    // Without a message page there is no list to reload, so the call does nothing.
    if (MessagePage* page = m_window.messagePage())
        page->reloadView();
}

int MainWindowMailoutDisplay::messageIndexForRow(int row) {
    MessagePage* page = m_window.messagePage();
    // Without a message page the row is taken as the Messages index itself, which is the
    // interface's default mapping.
    return page ? page->messageIndexForRow(row) : row;
}

void MainWindowMailoutDisplay::showErrors(const std::string& errorText, std::int64_t job) {
    // viewLog stays empty when no log file is set, so the dialog gets no command to run for
    // viewing the log.
    std::function<void()> viewLog;
    if (!programSettings().logFile.empty())
        viewLog = [this] { m_window.runCommand(kViewLog); };
    const std::string recordPath = mailoutOptions(programSettings()).recordPath;
    const std::vector<RecipientRow> failed = failedRecipients(recordPath, job);
    std::string shownText = errorText;
    // A blank line separates the error text from the list of failed recipients. The list is added
    // only when the record has failed recipients for this job.
    if (!failed.empty())
        shownText += "\r\n\r\n" + failedRecipientsText(failed);
    MailoutRecordActions actions;
    actions.canRetry = !failed.empty();
    // Job 0 gets no CSV action.
    if (job != 0)
        actions.saveCsv = [this, recordPath, job] { saveMailoutCsv(&m_window, recordPath, job); };
    // The addresses are kept only when the dialog returns true and there were failed recipients.
    // Keeping them replaces any addresses from an earlier dialog that were not taken.
    if (showSendErrorsDialog(&m_window, shownText, viewLog, std::move(actions)) &&
        !failed.empty())
        m_retryDestinations = addressList(failed);
}

std::optional<std::string> MainWindowMailoutDisplay::takeRetryDestinations() {
    // std::exchange returns the stored addresses and resets them to nullopt in one step, so a
    // second call returns nullopt.
    return std::exchange(m_retryDestinations, std::nullopt);
}

} // namespace postvane
