// message_page: the Messages page - the view over the current account's messages
// (list 113), the Add, Edit (111) and Delete (112) buttons and the count label
// (114), and the message commands 111 and 112.
//
// The page reads and changes AccountTable[CurrentAccount].Messages and keeps the
// account's SelectedMessage equal to the selected row (or -1); the row's message
// is messageIndexForRow(row). The main window owns dispatch (menus, context menu)
// and calls the slots.
//
//   listView()            the message list (113)
//   reloadView()          rebuilds the view from the current account (a progress
//                         popup above 1,000 messages), sorts it, and selects the
//                         remembered row: the row selected before, or - when another
//                         account is shown now - that account's SelectedMessage; a
//                         row past the end selects the last, none selects row 0
//   applyTexts()          column titles, button captions and count label
//   addButton()           enabled while editing is allowed: a new message
//   editButton()          enabled while editing is allowed and a message is
//                         selected: that message in the editor
//   deleteButton()        enabled like editButton(): deletes it after asking
//   hasSelection()        a message is selected
//   setEditingEnabled(on) enables or disables the data-changing controls; while
//                         off, the commands and a double click do nothing
//   messageIndexForRow(r) the Messages index shown in row r, -1 when none
//   applyColumnWidths()   the columns as list_columns.h says for the list's width
//                         (also after every resize and reload); a text cut by its
//                         column shows whole as the cell's tooltip
//   sortByColumn(column)  a click on that column header: another column sorts
//                         ascending, the sorted one flips; "MessageColumn" and
//                         "MessageSort" of the program settings follow
//   slots                 the commands 111 (editor; also a double click or Enter
//                         in the list) and 112; addMessage (a double click on the
//                         empty space below the rows) opens the editor on a new
//                         message whatever is selected. A message the editor
//                         stored is selected afterwards; a click on empty space
//                         keeps the selection.
//   contextMenuRequested  a right click (or the menu key) in the list, global position
//   selectionChanged      after every selection change or refill
//   messagesChanged       the account's messages were changed by a command
// GUI thread only.
#pragma once

#include "data/account.h"
#include "data/message_view.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace postvane {

class MessageListModel;

class MessagePage : public QWidget {
    Q_OBJECT
public:
    explicit MessagePage(QWidget* parent = nullptr);

    QTableView* listView() const { return m_list; }
    void reloadView();
    void applyTexts();
    bool hasSelection() const;
    void setEditingEnabled(bool enabled);
    int messageIndexForRow(int row) const;
    void sortByColumn(int column);
    void applyColumnWidths();

    QPushButton* addButton() const { return m_addButton; }
    QPushButton* editButton() const { return m_editButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QLabel* countLabel() const { return m_countLabel; }

public slots:
    void editMessage();   // 111
    void addMessage();    // a new message, whatever is selected
    void deleteMessage(); // 112

signals:
    void contextMenuRequested(const QPoint& globalPosition);
    void selectionChanged();
    void messagesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedRow() const;
    void selectRow(int row);
    void updateButtons();
    void enableButtons();
    void layoutControls();
    void updateCountLabel();
    void showSortIndicator();
    std::vector<MessageViewEntry> buildView() const;
    void runEditor(Account& account, std::optional<std::size_t> target);

    QTableView* m_list = nullptr;
    MessageListModel* m_model = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLabel* m_countLabel = nullptr;
    bool m_editingEnabled = true;
    int m_shownAccount = -1;
};

} // namespace postvane
