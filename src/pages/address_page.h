// address_page: the Addresses page - the view over the current account's
// destination addresses (list 103), the add/edit (104) and delete (105) buttons
// and the count label (110), and the address commands 104 to 109.
//
// The page reads and changes AccountTable[CurrentAccount].Addresses; the main
// window owns dispatch (menus, context menu, accelerators) and calls the slots.
// Within the page, Enter (outside the buttons) and a double click in the list
// press 104, the Delete key in the list presses 105, and a click on the column
// header turns the sort order ("EmailSort") round, the same addresses staying
// selected; a click on a field column's header orders the rows by that field
// (AddressModel::sortByField; the selection is cleared), and a click on the
// address column then goes back to the address order.
//
//   listView()            the address list (103)
//   reloadView()          rebuilds the view from the current account, keeping the
//                         remembered focus and selection where they still exist
//                         (above 1,000 addresses with a progress popup)
//   applyColumnWidths()   the address column as list_columns.h says for the
//                         list's width (also after every resize)
//   applyTexts()          column title, button captions and count label in the
//                         current language
//   hasSelection()        at least one address is selected
//   setEditingEnabled(on) enables or disables the data-changing controls (a mailout
//                         runs while they are off); the data-changing commands do
//                         nothing while they are off or a worker owns the data
//   model()               the list's model (rows, item numbers, field columns)
//   fieldStore(create)    the store of the address fields beside the accounts file
//                         (data/field_store.h), opened on first use; null when the
//                         file does not exist and `create` is false, or it cannot
//                         be opened. Importing a file whose first line names
//                         columns (field_rows.h: looksLikeFieldList) takes its
//                         columns as fields; editing, deleting and clearing
//                         addresses keep the fields in step; exporting an
//                         account with fields writes them as CSV columns
//   toggleSort()          the column-header click
//   slots                 the commands 104 to 109
//   contextMenuRequested  a right click (or the menu key) in the list (global position)
//   selectionChanged      after every selection change or refill
//   addressesChanged      the account's addresses were changed by a command
//   progressPopupOpened   a progress popup was opened (a long operation begins)
// GUI thread only.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace postvane {

struct Account;
class AddressModel;
class FieldStore;
class AddressProgressPopup;
struct NewAddresses;

class AddressPage : public QWidget {
    Q_OBJECT
public:
    explicit AddressPage(QWidget* parent = nullptr);

    QTableView* listView() const { return m_list; }
    void reloadView();
    void applyTexts();
    void applyColumnWidths();
    bool hasSelection() const;
    void setEditingEnabled(bool enabled);
    AddressModel* model() const { return m_model; }
    std::shared_ptr<FieldStore> fieldStore(bool create = false);

public slots:
    void addOrEditAddress(); // 104
    void deleteAddresses();  // 105
    void pasteAddresses();   // 106
    void importAddresses();  // 107
    void exportAddresses();  // 108
    void clearAddresses();   // 109
    void toggleSort();

signals:
    void contextMenuRequested(const QPoint& globalPosition);
    void selectionChanged();
    void addressesChanged();
    void progressPopupOpened(QWidget* popup);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canChangeAddresses() const;
    int rememberedRow() const;
    int editRow() const;
    std::vector<std::uint32_t> selectedItemNumbers() const;
    void reloadViewAt(int row);
    void selectRow(int row);
    void updateButtons();
    void updateCountLabel();
    void updateSortIndicator();
    void addNewAddresses(const NewAddresses& found);
    bool importFieldList(const std::string& path);
    std::vector<std::string> selectedAddresses() const;
    std::string chooseFile(bool saving);
    std::unique_ptr<AddressProgressPopup> openProgress(const char* textKey);

    QTableView* m_list = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLabel* m_countLabel = nullptr;
    AddressModel* m_model = nullptr;
    bool m_editingEnabled = true;
    std::shared_ptr<FieldStore> m_fields;
    std::string m_lastFile; // the file last imported or exported, where the dialogs start
};

} // namespace postvane
