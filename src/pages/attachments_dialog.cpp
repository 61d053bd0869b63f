// attachments_dialog: see attachments_dialog.h.
#include "pages/attachments_dialog.h"

#include "data/message_size.h"
#include "lang/program_text.h"
#include "platform/message_box.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_units.h"
#include "ui/file_dialogs.h"
#include "ui/gui_path.h"
#include "ui/gui_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace postvane {
namespace {

// Fixed pixel width of the size column; setColumnWidths gives the path column whatever the
// viewport has left, but never less than 40 pixels.
constexpr int kSizeColumnWidth = 75;
// Column indexes used for every item access; the path cell is the one that carries the
// attachment's item number under Qt::UserRole.
constexpr int kPathColumn = 0;
constexpr int kSizeColumn = 1;

// Looks up a program text by key and converts it to a QString for the widgets.
QString text(const char* key) {
    return toQString(ProgramText(key));
}

} // namespace

// The editor parses `list` first, so the table is filled from its rows in the editor's order and
// stays in step with it index for index.
AttachmentsDialog::AttachmentsDialog(QWidget* owner, std::string_view list)
    : QDialog(owner), m_editor(list) {
    setWindowTitle(text("DLG_ATTACH"));
    createControls();
    for (const AttachmentRow& row : m_editor.rows())
        appendRow(row);
    // With three attachments this selects row 2; with none it passes -1, which clears the
    // selection and disables Remove.
    selectRow(m_files->rowCount() - 1);
    refreshStatus();
}

void AttachmentsDialog::createControls() {
    const DialogUnits units(font());
    // The dialog and every control below are sized in dialog units taken from the font, so the
    // layout scales with the font rather than with fixed pixels.
    setUpDialogFrame(*this, units, 300, 170);

    m_files = new QTableWidget(0, 2, this);
    m_files->setHorizontalHeaderLabels({text("UI_ATTDLG3"), text("UI_ATTDLG4")});
    m_files->setShowGrid(true);
    m_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    // No in-place editing: rows change only through Add and Remove, which keeps the table and the
    // editor in step.
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->setWordWrap(false);
    m_files->setTextElideMode(Qt::ElideMiddle);
    m_files->verticalHeader()->hide();
    // Rows are the font's height plus 6 pixels.
    m_files->verticalHeader()->setDefaultSectionSize(m_files->fontMetrics().height() + 6);
    m_files->horizontalHeader()->setStretchLastSection(false);
    m_files->horizontalHeader()->setHighlightSections(false);
    m_files->setToolTip(text("TIP_AT_LIST"));
    placeInDialogUnits(*m_files, units, 7, 7, 228, 128);

    m_add = new QPushButton(text("UI_ATTDLG1"), this);
    m_add->setToolTip(text("TIP_AT_ADD"));
    placeInDialogUnits(*m_add, units, 243, 7, 50, 14);
    m_remove = new QPushButton(text("UI_ATTDLG2"), this);
    m_remove->setToolTip(text("TIP_AT_REMOVE"));
    placeInDialogUnits(*m_remove, units, 243, 25, 50, 14);

    m_status = new QLabel(this);
    m_status->setToolTip(text("TIP_AT_STAT"));
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    placeInDialogUnits(*m_status, units, 7, 138, 228, 11);

    m_ok = new QPushButton(text("UI_OK"), this);
    m_ok->setToolTip(text("TIP_OK"));
    m_ok->setDefault(true);
    placeInDialogUnits(*m_ok, units, 189, 152, 50, 14);
    m_cancel = new QPushButton(text("UI_CANCEL"), this);
    m_cancel->setToolTip(text("TIP_CANCEL"));
    placeInDialogUnits(*m_cancel, units, 243, 152, 50, 14);
    // Only OK is the default button; the others have autoDefault off so they do not become the
    // default button when focused.
    for (QPushButton* button : {m_add, m_remove, m_cancel})
        button->setAutoDefault(false);
    // The viewport width is not final yet; showEvent sets the widths again once the dialog is laid
    // out.
    setColumnWidths();

    connect(m_add, &QPushButton::clicked, this, &AttachmentsDialog::chooseFile);
    connect(m_remove, &QPushButton::clicked, this, &AttachmentsDialog::removeSelected);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps Remove in step with selections made by the user; selectRow sets the same state
    // directly after programmatic changes.
    connect(m_files->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_remove->setEnabled(!m_files->selectionModel()->selectedRows().isEmpty()); });

    setTabOrder(m_files, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_ok);
    setTabOrder(m_ok, m_cancel);
    m_files->setFocus();
}

// The path is elided in the middle, so the tooltip shows it in full; the item number is stored as
// qulonglong under Qt::UserRole of the path cell.
void AttachmentsDialog::appendRow(const AttachmentRow& row) {
    const int at = m_files->rowCount();
    m_files->insertRow(at);
    auto* path = new QTableWidgetItem(toQPath(row.path));
    path->setData(Qt::UserRole, qulonglong(row.itemNumber));
    path->setToolTip(toQPath(row.path));
    m_files->setItem(at, kPathColumn, path);
    m_files->setItem(at, kSizeColumn, new QTableWidgetItem(toQString(sizeText(row.size))));
}

// The item numbers the rows carry follow the editor's rows.
void AttachmentsDialog::renumberRows() {
    // Relies on the table having the same row count and order as the editor, since rows are
    // indexed by table row.
    const std::vector<AttachmentRow>& rows = m_editor.rows();
    for (int at = 0; at < m_files->rowCount(); ++at)
        m_files->item(at, kPathColumn)->setData(Qt::UserRole,
                                                qulonglong(rows[std::size_t(at)].itemNumber));
}

void AttachmentsDialog::selectRow(int row) {
    // Any out-of-range row, including -1 from an empty list, leaves nothing selected and Remove
    // disabled.
    if (row < 0 || row >= m_files->rowCount()) {
        m_files->clearSelection();
        m_remove->setEnabled(false);
        return;
    }
    m_files->selectionModel()->setCurrentIndex(
        m_files->model()->index(row, kPathColumn),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_files->scrollToItem(m_files->item(row, kPathColumn));
    m_remove->setEnabled(true);
}

void AttachmentsDialog::refreshStatus() {
    m_status->setText(toQString(m_editor.statusText()));
}

void AttachmentsDialog::setColumnWidths() {
    const int client = m_files->viewport()->width();
    m_files->setColumnWidth(kPathColumn, std::max(40, client - kSizeColumnWidth));
    m_files->setColumnWidth(kSizeColumn, kSizeColumnWidth);
}

void AttachmentsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setColumnWidths();
}

void AttachmentsDialog::addFile(const std::string& path) {
    // The editor checks the path; only when it reports no problem does its last row hold the new
    // attachment, and only then is a row added.
    if (const AttachmentPathProblem problem = m_editor.add(path);
        problem != AttachmentPathProblem::None) {
        showMessageBox(attachmentProblemText(problem, path));
        return;
    }
    appendRow(m_editor.rows().back());
    selectRow(m_files->rowCount() - 1);
    refreshStatus();
}

bool AttachmentsDialog::removeSelected() {
    // The list allows a single selection, so the first selected row is the only one.
    const QModelIndexList selected = m_files->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return false;
    const int row = selected.first().row();
    // The editor removes first; if it refuses, the table is left untouched so the two stay in
    // step.
    if (!m_editor.remove(std::size_t(row)))
        return false;
    m_files->removeRow(row);
    renumberRows();
    // Removing row 1 of 3 leaves 2 rows and selects row 1, the one that followed; removing row 2
    // of 3 selects row 1, the new last; removing the only row gives -1 and clears the selection.
    selectRow(std::min(row, m_files->rowCount() - 1));
    refreshStatus();
    return true;
}

void AttachmentsDialog::chooseFile() {
    // An empty path means no file was chosen, and nothing is added.
    const std::string path =
        chooseFileToOpen(this, FileKind::Attachment, ProgramText("MSG_ATTACH3"), "");
    if (!path.empty())
        addFile(path);
}

// `list` is overwritten only when the dialog is accepted.
bool runAttachmentsDialog(QWidget* owner, std::string& list) {
    AttachmentsDialog dialog(owner, list);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    list = dialog.list();
    return true;
}

} // namespace postvane
