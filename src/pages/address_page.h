// address_page: the Addresses page - the view over the current account's
// destination addresses (list 103), the add/edit (104) and delete (105) buttons
// and the count label (110), and the address commands 104 to 109.
//
// The page reads and changes AccountTable[CurrentAccount].Addresses; the main
// window owns dispatch (menus, context menu, accelerators) and calls the slots.
//
//   listView()            the address list (103)
//   reloadView()          rebuilds the view from the current account, keeping the
//                         remembered focus and selection where they still exist
//   applyTexts()          column title, button captions and count label in the
//                         current language
//   hasSelection()        at least one address is selected
//   setEditingEnabled(on) enables or disables the data-changing controls (a mailout
//                         runs while they are off)
//   slots                 the commands 104 to 109
//   contextMenuRequested  a right click in the list (global position)
//   selectionChanged      after every selection change or refill
//   addressesChanged      the account's addresses were changed by a command
// GUI thread only.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace postvane {

class AddressPage : public QWidget {
    Q_OBJECT
public:
    explicit AddressPage(QWidget* parent = nullptr);

    QTableView* listView() const { return m_list; }
    void reloadView();
    void applyTexts();
    bool hasSelection() const;
    void setEditingEnabled(bool enabled);

public slots:
    void addOrEditAddress(); // 104
    void deleteAddresses();  // 105
    void pasteAddresses();   // 106
    void importAddresses();  // 107
    void exportAddresses();  // 108
    void clearAddresses();   // 109

signals:
    void contextMenuRequested(const QPoint& globalPosition);
    void selectionChanged();
    void addressesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableView* m_list = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLabel* m_countLabel = nullptr;
};

} // namespace postvane
