// mailout_history_dialog: see mailout_history_dialog.h.
#include "ui/mailout_history_dialog.h"

#include "lang/program_text.h"
#include "mail/mailout_history.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_units.h"
#include "ui/gui_text.h"
#include "ui/mailout_csv_export.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <array>

namespace postvane {
namespace {

// The order of these keys is the column order: index 0 to 6 matches the setItem calls in
// fillTable.
constexpr std::array<const char*, 7> kColumnTitles = {
    "UI_HISTACCOUNT", "UI_HISTSUBJECT", "UI_HISTSTART", "UI_HISTSENT",
    "UI_HISTFAILED",  "UI_HISTOPEN",    "UI_HISTTOTAL"};

// The seconds since the epoch are shown as local time in the system locale's short format.
QString startText(std::int64_t unixSeconds) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(unixSeconds).toLocalTime();
    return QLocale::system().toString(local, QLocale::ShortFormat);
}

// Cells are selectable but not editable, since ItemIsEditable is left out; count columns are
// right-aligned.
QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString countText(std::uint64_t count) {
    return toQString(groupedNumber(count));
}

} // namespace

MailoutHistoryDialog::MailoutHistoryDialog(QWidget* owner, std::string recordPath)
    : QDialog(owner), m_recordPath(std::move(recordPath)) {
    const DialogUnits units(font());
    setUpDialogFrame(*this, units, 400, 200);
    setWindowTitle(toQString(ProgramText("DLG_HISTORY")));

    m_table = new QTableWidget(this);
    m_table->setObjectName("historyTable");
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    placeInDialogUnits(*m_table, units, 5, 5, 390, 170);

    m_export = new QPushButton(toQString(ProgramText("UI_HISTEXPORT")), this);
    // Export is not auto-default, so Enter reaches Close, which is the default button.
    m_export->setAutoDefault(false);
    placeInDialogUnits(*m_export, units, 5, 180, 85, 15);
    m_close = new QPushButton(toQString(ProgramText("UI_CLOSE")), this);
    m_close->setDefault(true);
    placeInDialogUnits(*m_close, units, 345, 180, 50, 15);

    // The table is filled before the selection signal is connected, so the selectRow(0) inside
    // fillTable fires no handler. The export state is therefore set explicitly after the connects.
    fillTable();
    connect(m_export, &QPushButton::clicked, this, &MailoutHistoryDialog::exportSelected);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Export is enabled only while the current row maps to a job.
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_export->setEnabled(jobOfRow(m_table->currentRow()) != 0); });
    m_export->setEnabled(jobOfRow(m_table->currentRow()) != 0);
}

void MailoutHistoryDialog::fillTable() {
    // The record is read once here; m_jobs keeps the row order, so jobOfRow can index it by row.
    m_jobs = mailoutHistory(m_recordPath);
    m_table->setColumnCount(int(kColumnTitles.size()));
    QStringList titles;
    for (const char* key : kColumnTitles)
        titles << toQString(ProgramText(key));
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setRowCount(int(m_jobs.size()));
    for (int row = 0; row < int(m_jobs.size()); ++row) {
        const JobSummary& job = m_jobs[std::size_t(row)];
        const RecipientCounts& counts = job.counts;
        m_table->setItem(row, 0, cell(toQString(job.account), false));
        m_table->setItem(row, 1, cell(toQString(job.subject), false));
        m_table->setItem(row, 2, cell(startText(job.started), false));
        m_table->setItem(row, 3, cell(countText(counts.accepted), true));
        m_table->setItem(row, 4, cell(countText(counts.failed), true));
        // The open column shows the counts' remaining(), placed between failed and total.
        m_table->setItem(row, 5, cell(countText(counts.remaining()), true));
        m_table->setItem(row, 6, cell(countText(counts.total), true));
    }
    m_table->resizeColumnsToContents();
    // With an empty history no row is selected, so currentRow stays -1 and export stays disabled.
    if (!m_jobs.empty())
        m_table->selectRow(0);
}

// A row outside m_jobs, including -1 for no current row, gives 0, which callers treat as no job.
std::int64_t MailoutHistoryDialog::jobOfRow(int row) const {
    if (row < 0 || std::size_t(row) >= m_jobs.size())
        return 0;
    return m_jobs[std::size_t(row)].id;
}

void MailoutHistoryDialog::exportSelected() {
    const std::int64_t job = jobOfRow(m_table->currentRow());
    // The result of saveMailoutCsv is not needed here, because it shows its own failure box.
    if (job != 0)
        saveMailoutCsv(this, m_recordPath, job);
}

void showMailoutHistory(QWidget* owner, const std::string& recordPath) {
    MailoutHistoryDialog dialog(owner, recordPath);
    dialog.exec();
}

} // namespace postvane
