// address_page: see address_page.h.
#include "pages/address_page.h"

#include "data/account_table.h"
#include "data/address_changes.h"
#include "data/address_forms.h"
#include "data/address_export.h"
#include "data/address_import.h"
#include "data/address_tokens.h"
#include "data/busy_flag.h"
#include "data/field_import.h"
#include "data/list_columns.h"
#include "data/settings.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "pages/address_model.h"
#include "pages/address_progress.h"
#include "pages/page_layout.h"
#include "platform/file_system.h"
#include "platform/input_file.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "ui/file_dialogs.h"
#include "ui/gui_text.h"
#include "ui/input_box.h"

#include <QClipboard>
#include <algorithm>
#include <cerrno>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace postvane {
namespace {

// The longest text the input box accepts for an address.
constexpr int kMaximumAddressLength = 1023;

std::string fileFilter() {
    return ProgramText("UI_ADRFILES") + " (*.csv, *.txt)|*.txt;*.csv";
}

// A button caption as a dialog title: without its mnemonic marks.
std::string withoutMnemonic(std::string_view label) {
    std::string title;
    for (std::size_t at = 0; at < label.size(); ++at) {
        // A "&" with a character after it is dropped and that character kept: "E&xport" gives
        // "Export", "&&" gives "&"; a final "&" stays.
        if (label[at] == '&' && at + 1 < label.size())
            ++at;
        title += label[at];
    }
    return title;
}

void inform(const std::string& text) {
    showMessageBox(text, MessageButtons::Ok, MessageIcon::Information);
}

// True only when the user answers OK.
bool confirm(const char* questionKey) {
    return showMessageBox(ProgramText(questionKey), MessageButtons::OkCancel,
                          MessageIcon::Question) == MessageAnswer::Ok;
}

} // namespace

AddressPage::AddressPage(QWidget* parent)
    : QWidget(parent), m_list(new QTableView(this)), m_editButton(new QPushButton(this)),
      m_deleteButton(new QPushButton(this)), m_countLabel(new QLabel(this)),
      m_model(new AddressModel(this)) {
    m_list->setObjectName("addressList");
    m_editButton->setObjectName("addressEditButton");
    m_deleteButton->setObjectName("addressDeleteButton");
    m_countLabel->setObjectName("addressCountLabel");

    m_list->setModel(m_model);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setTabKeyNavigation(false);
    // Right clicks are forwarded by the contextMenuRequested signal, in global coordinates.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->verticalHeader()->hide();
    // All rows share one fixed height, the font height plus 6 pixels.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    // The viewport is watched so a double click can open the editor (see eventFilter).
    m_list->viewport()->installEventFilter(this);

    m_editButton->setAutoDefault(true);
    // The edit button is the default, so Enter in the page clicks it (keyPressEvent does the
    // same).
    m_editButton->setDefault(true);
    m_deleteButton->setAutoDefault(true);
    // Disabled until a row is selected; updateButtons keeps this.
    m_deleteButton->setEnabled(false);
    m_countLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTabOrder(m_list, m_editButton);
    setTabOrder(m_editButton, m_deleteButton);

    connect(m_editButton, &QPushButton::clicked, this, &AddressPage::addOrEditAddress);
    connect(m_deleteButton, &QPushButton::clicked, this, &AddressPage::deleteAddresses);
    // The address column toggles the address order; any other column sorts by that field.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0) {
            toggleSort();
            return;
        }
        // A field column: its values order the rows (again: the other way round).
        m_list->selectionModel()->clear();
        m_model->sortByField(section);
        // The mark shows the direction the model chose, which flips on a repeated click.
        m_list->horizontalHeader()->setSortIndicator(
            section, m_model->fieldDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // Captions and enabled states follow the selection, and the owner is told of each change.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateButtons();
        emit selectionChanged();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        emit contextMenuRequested(m_list->viewport()->mapToGlobal(position));
    });
    // As a widget shortcut it works only while the list has the focus; clicking the button keeps
    // its enabled state and the confirmation in force.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr,
                                    Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, m_deleteButton, &QPushButton::click);

    // Opens an existing field file only; none is created here.
    m_model->setFieldStore(fieldStore());
    updateSortIndicator();
    // Texts come last, when the model already knows its store.
    applyTexts();
}

// The store is opened once and kept; without a data folder it stays null. A call without create
// finds no file and returns null silently. When opening fails the problem is shown and m_fields
// stays null, so a later call tries again.
std::shared_ptr<FieldStore> AddressPage::fieldStore(bool create) {
    if (m_fields || dataFolderPath().empty())
        return m_fields;
    const std::string path = dataFolderPath() + "/" + kFieldStoreFileName;
    if (!create && !fs::fileExists(path))
        return nullptr;
    std::string problem;
    if (auto store = FieldStore::open(path, &problem))
        m_fields = std::make_shared<FieldStore>(std::move(*store));
    else
        inform(replacePlaceholder(replacePlaceholder(ProgramText("ERR_FIELDSOPEN"), "file", path),
                                  "problem", problem));
    // The model sees the store (or null); its columns change with the next setView.
    m_model->setFieldStore(m_fields);
    return m_fields;
}

// Copies of the texts are returned, since the model reads them from the account text that the
// caller may change next.
std::vector<std::string> AddressPage::selectedAddresses() const {
    std::vector<std::string> addresses;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            addresses.emplace_back(m_model->addressAt(row));
    return addresses;
}

// --- view -------------------------------------------------------------------

void AddressPage::reloadView() {
    // Rebuilds the view and reselects the focused selected row, or the first row when there is
    // none.
    reloadViewAt(rememberedRow());
}

void AddressPage::reloadViewAt(int row) {
    const Account* account = currentAccount();
    // No account gives an empty view.
    const std::string_view text = account != nullptr ? std::string_view(account->Addresses) : "";
    AddressView view;
    {
        std::unique_ptr<AddressProgressPopup> progress;
        // The progress popup opens only for more items than kAddressPopupThreshold, counted by
        // commas.
        if (!text.empty() && countItems(text, ',') > kAddressPopupThreshold)
            progress = openProgress("MSG_LOADADDR");
        // The popup may be null; its scope closes it before the model shows the view.
        view.rebuild(text, sortOrderOf(programSettings().emailSort), progress.get());
    }
    // The view is tied to CurrentAccount, so it reads nothing once another account is current.
    m_model->setView(std::move(view), CurrentAccount);
    updateSortIndicator();
    updateCountLabel();
    if (m_model->rowCount() > 0)
        selectRow(row < 0 ? 0 : std::min(row, m_model->rowCount() - 1));
    updateButtons();
    emit selectionChanged();
}

void AddressPage::selectRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    // The row becomes the only selection and the current index.
    m_list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void AddressPage::toggleSort() {
    if (m_model->sortedField() != 0) {
        // Back from a field column to the address order as it was.
        m_list->selectionModel()->clear();
        m_model->sortByField(0);
        updateSortIndicator();
        return;
    }
    ProgramSettings& settings = programSettings();
    // 1 is the descending order (see updateSortIndicator); 1 becomes 0 and any other value becomes
    // 1.
    settings.emailSort = settings.emailSort == 1 ? 0 : 1;
    const int rows = m_model->rowCount();
    // The same addresses stay selected: row r of one order is row n-1-r of the other.
    QItemSelection turned;
    // Each range is mirrored with top and bottom swapped: in 10 rows, rows 2 to 4 become rows 5 to
    // 7.
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        turned.select(m_model->index(rows - 1 - range.bottom(), 0),
                      m_model->index(rows - 1 - range.top(), 0));
    // Taken before the model reverses its rows.
    const int current = m_list->selectionModel()->currentIndex().row();
    m_model->setSortOrder(sortOrderOf(settings.emailSort));
    updateSortIndicator();
    // An empty list has nothing to reselect.
    if (rows == 0)
        return;
    QItemSelectionModel* selection = m_list->selectionModel();
    selection->select(turned, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current >= 0) {
        const QModelIndex index = m_model->index(rows - 1 - current, 0);
        // NoUpdate moves the focus without touching the selection just made.
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_list->scrollTo(index);
    }
}

void AddressPage::applyTexts() {
    // Called after a language change as well as from the constructor.
    m_model->refreshTexts();
    m_list->setToolTip(toQString(ProgramText("TIP_ADDRLIST")));
    m_editButton->setToolTip(toQString(ProgramText("TIP_ADDREDIT")));
    m_deleteButton->setToolTip(toQString(ProgramText("TIP_ADDRDELETE")));
    m_deleteButton->setText(toQString(ProgramText("UI_ADDRDELETE")));
    updateButtons();
    updateCountLabel();
}

bool AddressPage::hasSelection() const {
    return m_list->selectionModel()->hasSelection();
}

void AddressPage::setEditingEnabled(bool enabled) {
    m_editingEnabled = enabled;
    updateButtons();
}

void AddressPage::updateButtons() {
    const bool selected = hasSelection();
    // The caption reads "edit" with a selection and "add" without one.
    m_editButton->setText(toQString(ProgramText(selected ? "UI_ADDREDIT" : "UI_ADDRADD")));
    m_editButton->setEnabled(m_editingEnabled);
    m_deleteButton->setEnabled(m_editingEnabled && selected);
    // The layout is redone because the new caption may need another width.
    layoutListPage(size(), m_list, {m_editButton, m_deleteButton}, m_countLabel); // new widths
}

void AddressPage::updateCountLabel() {
    m_countLabel->setText(toQString(replacePlaceholder(
        ProgramText("MSG_COUNTADDR"), "count", std::to_string(m_model->rowCount()))));
    layoutListPage(size(), m_list, {m_editButton, m_deleteButton}, m_countLabel);
}

void AddressPage::updateSortIndicator() {
    m_list->horizontalHeader()->setSortIndicator(
        0, programSettings().emailSort == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// --- rows and selection -----------------------------------------------------

bool AddressPage::canChangeAddresses() const {
    // Changes need editing enabled, isBusy() false and a current account.
    return m_editingEnabled && !isBusy() && currentAccount() != nullptr;
}

// The row that has both the focus and the selection, or -1.
int AddressPage::rememberedRow() const {
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // A focused row that is not selected (after a ctrl-click deselect) gives -1.
    return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row()
                                                                               : -1;
}

// The row the editor works on: the focused one when it is selected, else the
// first selected row; -1 when none is selected.
int AddressPage::editRow() const {
    const int focused = rememberedRow();
    if (focused >= 0 || !hasSelection())
        return focused;
    // Starting at the row count, the minimum over all ranges is the topmost selected row.
    int first = m_model->rowCount();
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        first = std::min(first, range.top());
    return first;
}

std::vector<std::uint32_t> AddressPage::selectedItemNumbers() const {
    std::vector<std::uint32_t> items;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            items.push_back(m_model->itemNumber(row));
    return items;
}

// --- commands ---------------------------------------------------------------

void AddressPage::addOrEditAddress() {
    if (!canChangeAddresses())
        return;
    const int row = editRow();
    // 0 when nothing is selected; the field store is only renamed for a nonzero target.
    const std::uint32_t target = row >= 0 ? m_model->itemNumber(row) : 0;
    // A refused entry comes back in the box as typed, for correction.
    std::string typed(m_model->addressAt(row));
    const std::string previous = typed;
    std::string address;
    for (;;) {
        const std::string answer = inputBox(this, ProgramText("MSG_ADDREDIT"),
                                            ProgramText(row >= 0 ? "UI_ADDR2" : "UI_ADDR1"),
                                            typed, kMaximumAddressLength);
        // An empty answer ends without any change.
        if (answer.empty())
            return;
        // The answer is lowercased before extractAddress checks it.
        const AddressEntry entry = extractAddress(toLowerAscii(answer));
        if (entry.accepted()) {
            address = entry.address;
            break;
        }
        // The problem is shown and the box comes back with what was typed.
        inform(addressProblemText(entry.problem));
        typed = answer;
    }
    Account* account = currentAccount();
    // Checked again because account and busy state may change while the modal box is open.
    if (account == nullptr || !canChangeAddresses())
        return;
    const int remembered = rememberedRow();
    // The view is released before the text changes, so no painting reads the new text through it.
    m_model->releaseView();
    replaceOrAppendItem(account->Addresses, target, ',', address);
    // The field values follow the address from its old text to the new one.
    if (const auto fields = fieldStore(); fields && target != 0)
        fields->renameAddress(account->Name.view(), previous, address);
    // Reselects the row that was focused before the change, clamped to the new count.
    reloadViewAt(remembered);
    emit addressesChanged();
}

void AddressPage::deleteAddresses() {
    if (!canChangeAddresses() || !hasSelection())
        return;
    // Item numbers are taken before the confirmation; the second check follows the dialog, during
    // which the state may change.
    const std::vector<std::uint32_t> items = selectedItemNumbers();
    if (!confirm("MSG_ADDRDEL") || !canChangeAddresses())
        return;
    // Copied before the text changes; here it only tells whether anything was selected.
    const std::vector<std::string> deleted = selectedAddresses();
    const int remembered = rememberedRow();
    m_model->releaseView();
    // currentAccount() is not null here, as canChangeAddresses just checked it.
    deleteAddressItems(currentAccount()->Addresses, items);
    // A repeated address keeps its fields while one of its items remains.
    if (const auto fields = fieldStore(); fields && !deleted.empty())
        fields->keepOnly(currentAccount()->Name.view(), currentAccount()->Addresses);
    reloadViewAt(remembered);
    emit addressesChanged();
}

void AddressPage::clearAddresses() {
    Account* account = currentAccount();
    // canChangeAddresses is tested first, so the account is not null when its text is read.
    if (!canChangeAddresses() || account->Addresses.empty())
        return;
    if (!confirm("MSG_ADDRCLEAR") || !canChangeAddresses())
        return;
    m_model->releaseView();
    postvane::clearAddresses(currentAccount()->Addresses);
    // An empty text keeps nothing: every field row of this account is dropped.
    if (const auto fields = fieldStore())
        fields->keepOnly(currentAccount()->Name.view(), "");
    reloadViewAt(-1);
    emit addressesChanged();
}

void AddressPage::pasteAddresses() {
    if (!canChangeAddresses())
        return;
    const std::string clipboard = fromQString(QGuiApplication::clipboard()->text());
    // The untrimmed clipboard is kept for leadingLineCount below.
    const std::string text = trimPastedText(clipboard);
    // Account 0 takes no paste.
    if (CurrentAccount == 0)
        return;
    if (text.empty()) {
        inform(ProgramText("ERR_PASTEEMPTY"));
        return;
    }
    NewAddresses found;
    {
        const auto progress = openProgress("MSG_IMPORTING");
        found = collectPastedAddresses(text, currentAccount()->Addresses, progress.get(),
                                       1 + leadingLineCount(clipboard));
    }
    // Added only on full success; the report is shown either way.
    addNewAddresses(found);
    inform(transferReportText(TransferKind::Paste, found.result));
}

void AddressPage::importAddresses() {
    if (!canChangeAddresses())
        return;
    const std::string path = chooseFile(false);
    // Rechecked after the file dialog, during which the state may change.
    if (path.empty() || CurrentAccount == 0 || !canChangeAddresses())
        return;
    // A field list is handled completely here, whether or not its import succeeds.
    if (importFieldList(path))
        return;
    NewAddresses found;
    {
        const auto progress = openProgress("MSG_IMPORTING");
        found = importAddressFile(path, progress.get());
    }
    addNewAddresses(found);
    inform(transferReportText(TransferKind::Import, found.result));
}

void AddressPage::exportAddresses() {
    if (currentAccount() == nullptr)
        return;
    const std::string path = chooseFile(true);
    if (path.empty() || CurrentAccount == 0 || currentAccount() == nullptr)
        return;
    // With field columns the export writes the addresses with their fields as CSV instead of the
    // plain export.
    if (const auto fields = fieldStore();
        fields && !fields->columns(currentAccount()->Name.view()).empty()) {
        const std::string csv =
            fieldRowsCsv(*fields, currentAccount()->Name.view(), currentAccount()->Addresses);
        TransferResult written;
        // The count is the number of comma-separated items, reported whether or not the write
        // succeeds.
        written.count = countItems(currentAccount()->Addresses, ',');
        if (!fs::writeFileAtomically(path, csv, fs::FileMode::Public)) {
            written.failure = TransferFailure::FileError;
            // errno is read straight after the failed write, before another call can change it.
            written.errorNumber = errno;
        }
        inform(transferReportText(TransferKind::Export, written));
        return;
    }
    TransferResult result;
    {
        const auto progress = openProgress("MSG_EXPORTING");
        result = exportAddressFile(path, currentAccount()->Addresses,
                                   ProgramText("MSG_EXPORTLBL"), progress.get());
    }
    inform(transferReportText(TransferKind::Export, result));
}

// A file whose first line names columns is a list with fields: its rows go into
// the field store and its new addresses into the list, all or nothing. False
// when the file is not such a list (the plain import reads it).
bool AddressPage::importFieldList(const std::string& path) {
    if (dataFolderPath().empty())
        return false;
    // An unreadable or too large file is left to the plain import, which reports it.
    InputFile file = readInputFile(path, kFieldListFileLimit);
    if (file.problem != InputFileProblem::None)
        return false;
    // The bytes become the text (no second copy of a list of many megabytes).
    const std::string text = codepage::textFileToUtf8(std::move(file.bytes));
    if (!looksLikeFieldList(text))
        return false;
    // create makes a field file when there is none yet.
    const auto fields = fieldStore(true);
    Account* account = currentAccount();
    // True although nothing was imported: the file is a field list, and a store that failed to
    // open was already reported.
    if (!fields || account == nullptr)
        return true;
    FieldImportResult imported;
    {
        const auto progress = openProgress("MSG_IMPORTING");
        imported = importFieldRows(*fields, account->Name.view(), text, account->Addresses);
    }
    const int remembered = rememberedRow();
    m_model->releaseView();
    // New addresses are appended only when the import is ok; the view is rebuilt either way, as
    // setView rereads the store's columns.
    if (imported.ok())
        appendAddresses(account->Addresses, imported.added);
    reloadViewAt(remembered);
    // New field columns need their widths.
    applyColumnWidths();
    if (imported.ok())
        emit addressesChanged();
    inform(fieldImportText(imported));
    return true;
}

// Appends what a paste or an import found, once it has wholly succeeded.
void AddressPage::addNewAddresses(const NewAddresses& found) {
    Account* account = currentAccount();
    // Nothing is appended unless the whole paste or import succeeded and found addresses.
    if (!found.result.succeeded() || found.list.empty() || account == nullptr)
        return;
    const int remembered = rememberedRow();
    m_model->releaseView();
    appendAddresses(account->Addresses, found.list);
    reloadViewAt(remembered);
    emit addressesChanged();
}

std::string AddressPage::chooseFile(bool saving) {
    const std::string title =
        withoutMnemonic(ProgramText(saving ? "UI_ADDREXPORT" : "UI_ADDRIMPORT"));
    // The dialog starts at the last chosen file of this session, else at the remembered folder.
    const std::string start = m_lastFile.empty() ? lastFolder(FileKind::Addresses) : m_lastFile;
    const std::string path = saving ? saveFileDialog(this, start, title, fileFilter())
                                    : openFileDialog(this, start, title, fileFilter());
    if (!path.empty()) {
        m_lastFile = path;
        (void)rememberFolder(FileKind::Addresses, path); // where the next session starts
    }
    return path;
}

std::unique_ptr<AddressProgressPopup> AddressPage::openProgress(const char* textKey) {
    auto progress = std::make_unique<AddressProgressPopup>(this, ProgramText(textKey));
    // The popup may be null; the signal is sent only for a real one.
    if (progress->popup() != nullptr)
        emit progressPopupOpened(progress->popup());
    return progress;
}

// --- keys, mouse and layout -------------------------------------------------

void AddressPage::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter and keypad Enter count only without other modifiers.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_editButton->click(); // the default button; a disabled one ignores it
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddressPage::eventFilter(QObject* watched, QEvent* event) {
    // A left double click in the list opens the editor through a queued click.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // After the list has handled the click; the editor is modal.
        QMetaObject::invokeMethod(m_editButton, &QPushButton::click, Qt::QueuedConnection);
    }
    // The event is passed on, so the list handles the click as usual.
    return QWidget::eventFilter(watched, event);
}

void AddressPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutListPage(size(), m_list, {m_editButton, m_deleteButton}, m_countLabel);
    // Column widths depend on the viewport width and are redone on each resize.
    applyColumnWidths();
}

void AddressPage::applyColumnWidths() {
    // Field columns share the width with the address column, a quarter each at most.
    const int fields = int(m_model->fieldColumns().size());
    // A narrow window still shows the whole title (with its sort mark).
    const int width = addressColumnWidth(m_list->viewport()->width(),
                                         m_list->horizontalHeader()->sectionSizeHint(0));
    // Each field gets width / (2 + 2 * fields), at least 60: width 800 with 2 fields gives 133
    // each and 534 for the address; with 1 field 200 and 600.
    const int fieldWidth = fields == 0 ? 0 : std::max(60, width / (2 + 2 * fields));
    for (int column = 1; column <= fields; ++column)
        m_list->setColumnWidth(column, fieldWidth);
    // The address column takes what is left, at least 80.
    m_list->setColumnWidth(0, std::max(80, width - fields * fieldWidth));
}

} // namespace postvane
