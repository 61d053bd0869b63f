// message_page: the Messages page - the view over the current account's messages
// (list 113), the add/edit (111) and delete (112) buttons and the count label
// (114), and the message commands 111 and 112.
//
// The page reads and changes AccountTable[CurrentAccount].Messages and keeps the
// account's SelectedMessage equal to the selected row's message (or -1); the main
// window owns dispatch (menus, context menu) and calls the slots.
//
//   listView()            the message list (113)
//   reloadView()          rebuilds the view from the current account, keeping the
//                         remembered selection where it still exists
//   applyTexts()          column titles, button captions and count label
//   hasSelection()        a message is selected
//   setEditingEnabled(on) enables or disables the data-changing controls
//   slots                 the commands 111 (editor, also a double click) and 112
//   contextMenuRequested  a right click in the list (global position)
//   selectionChanged      after every selection change or refill
//   messagesChanged       the account's messages were changed by a command
// GUI thread only.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace postvane {

class MessagePage : public QWidget {
    Q_OBJECT
public:
    explicit MessagePage(QWidget* parent = nullptr);

    QTableView* listView() const { return m_list; }
    void reloadView();
    void applyTexts();
    bool hasSelection() const;
    void setEditingEnabled(bool enabled);

public slots:
    void editMessage();   // 111
    void deleteMessage(); // 112

signals:
    void contextMenuRequested(const QPoint& globalPosition);
    void selectionChanged();
    void messagesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableView* m_list = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLabel* m_countLabel = nullptr;
};

} // namespace postvane
