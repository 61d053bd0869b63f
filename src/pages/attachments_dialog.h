// attachments_dialog: the modal "Message Attachments" dialog - the list of
// attached files with their sizes, Add and Remove beside it, a status line
// below, OK and Cancel.
//
//   runAttachmentsDialog(owner, list)
//        edits the "|"-joined path list; true with the edited list in `list` on
//        OK, false with `list` untouched on Cancel
//   AttachmentsDialog(owner, list)
//        the dialog itself, for callers and tests that drive it: one row per
//        attachment (path, size text; the item number in Qt::UserRole of the
//        path cell), the last row selected
//     addFile(path)     what Add does once a file is chosen: a row at the end,
//                       selected; a path the list cannot hold ("|" in it, too
//                       long) is refused with a message and nothing changes
//     removeSelected()  what Remove does: the selected row's attachment goes,
//                       the following rows are renumbered; the row now in its
//                       place (or the last) is selected. False without a selection.
//     list()            the edited list
// GUI thread only.
#pragma once

#include "data/message_attachments.h"

#include <QDialog>

#include <string>
#include <string_view>

class QLabel;
class QPushButton;
class QTableWidget;

namespace postvane {

class AttachmentsDialog : public QDialog {
    Q_OBJECT
public:
    AttachmentsDialog(QWidget* owner, std::string_view list);

    void addFile(const std::string& path);
    bool removeSelected();
    const std::string& list() const { return m_editor.list(); }

    QTableWidget* fileList() const { return m_files; }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void appendRow(const AttachmentRow& row);
    void renumberRows();
    void selectRow(int row);
    void refreshStatus();
    void setColumnWidths();
    void chooseFile();

    AttachmentListEditor m_editor;
    QTableWidget* m_files = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

bool runAttachmentsDialog(QWidget* owner, std::string& list);

} // namespace postvane
