// mailout_history_dialog: Tools > Mailout history - the past mailouts of the
// record (mail/mailout_history.h), newest first: account, subject, start (local
// time), recipients sent, failed, still open (pending, deferred or in doubt) and
// in all; "Export as CSV..." writes the selected mailout's rows
// (ui/mailout_csv_export.h); Close.
//
//   MailoutHistoryDialog(owner, recordPath)
//        reads the record once; the first row is selected; export is disabled
//        while no row is selected (an empty history)
//   jobOfRow(row)          the record's job shown in the row, 0 when none
//   showMailoutHistory(owner, recordPath)
//        shows it modally until Close, Escape or the close box
// GUI thread only.
#pragma once

#include "mail/mailout_record.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

namespace postvane {

class MailoutHistoryDialog : public QDialog {
    Q_OBJECT
public:
    MailoutHistoryDialog(QWidget* owner, std::string recordPath);

    QTableWidget* table() const { return m_table; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* closeButton() const { return m_close; }
    std::int64_t jobOfRow(int row) const;

private:
    void fillTable();
    void exportSelected();

    std::string m_recordPath;
    std::vector<JobSummary> m_jobs;
    QTableWidget* m_table = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
};

void showMailoutHistory(QWidget* owner, const std::string& recordPath);

} // namespace postvane
