// address_page: see address_page.h.
#include "pages/address_page.h"

#include "data/account_table.h"
#include "data/address_changes.h"
#include "data/address_forms.h"
#include "data/address_export.h"
#include "data/address_import.h"
#include "data/address_tokens.h"
#include "data/busy_flag.h"
#include "data/list_columns.h"
#include "data/settings.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "pages/address_model.h"
#include "pages/address_progress.h"
#include "pages/page_layout.h"
#include "platform/message_box.h"
#include "ui/file_dialogs.h"
#include "ui/gui_text.h"
#include "ui/input_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace postvane {
namespace {

constexpr int kMaximumAddressLength = 1023;

std::string fileFilter() {
    return ProgramText("UI_ADRFILES") + " (*.csv, *.txt)|*.txt;*.csv";
}

// A button caption as a dialog title: without its mnemonic marks.
std::string withoutMnemonic(std::string_view label) {
    std::string title;
    for (std::size_t at = 0; at < label.size(); ++at) {
        if (label[at] == '&' && at + 1 < label.size())
            ++at;
        title += label[at];
    }
    return title;
}

void inform(const std::string& text) {
    showMessageBox(text, MessageButtons::Ok, MessageIcon::Information);
}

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
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->viewport()->installEventFilter(this);

    m_editButton->setAutoDefault(true);
    m_editButton->setDefault(true);
    m_deleteButton->setAutoDefault(true);
    m_deleteButton->setEnabled(false);
    m_countLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTabOrder(m_list, m_editButton);
    setTabOrder(m_editButton, m_deleteButton);

    connect(m_editButton, &QPushButton::clicked, this, &AddressPage::addOrEditAddress);
    connect(m_deleteButton, &QPushButton::clicked, this, &AddressPage::deleteAddresses);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &AddressPage::toggleSort);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateButtons();
        emit selectionChanged();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        emit contextMenuRequested(m_list->viewport()->mapToGlobal(position));
    });
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr,
                                    Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, m_deleteButton, &QPushButton::click);

    updateSortIndicator();
    applyTexts();
}

// --- view -------------------------------------------------------------------

void AddressPage::reloadView() {
    reloadViewAt(rememberedRow());
}

void AddressPage::reloadViewAt(int row) {
    const Account* account = currentAccount();
    const std::string_view text = account != nullptr ? std::string_view(account->Addresses) : "";
    AddressView view;
    {
        std::unique_ptr<AddressProgressPopup> progress;
        if (!text.empty() && countItems(text, ',') > kAddressPopupThreshold)
            progress = openProgress("MSG_LOADADDR");
        view.rebuild(text, sortOrderOf(programSettings().emailSort), progress.get());
    }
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
    m_list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void AddressPage::toggleSort() {
    ProgramSettings& settings = programSettings();
    settings.emailSort = settings.emailSort == 1 ? 0 : 1;
    const int rows = m_model->rowCount();
    // The same addresses stay selected: row r of one order is row n-1-r of the other.
    QItemSelection turned;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        turned.select(m_model->index(rows - 1 - range.bottom(), 0),
                      m_model->index(rows - 1 - range.top(), 0));
    const int current = m_list->selectionModel()->currentIndex().row();
    m_model->setSortOrder(sortOrderOf(settings.emailSort));
    updateSortIndicator();
    if (rows == 0)
        return;
    QItemSelectionModel* selection = m_list->selectionModel();
    selection->select(turned, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current >= 0) {
        const QModelIndex index = m_model->index(rows - 1 - current, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_list->scrollTo(index);
    }
}

void AddressPage::applyTexts() {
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
    m_editButton->setText(toQString(ProgramText(selected ? "UI_ADDREDIT" : "UI_ADDRADD")));
    m_editButton->setEnabled(m_editingEnabled);
    m_deleteButton->setEnabled(m_editingEnabled && selected);
    layoutListPage(size(), m_list, m_editButton, m_deleteButton, m_countLabel); // new widths
}

void AddressPage::updateCountLabel() {
    m_countLabel->setText(toQString(replacePlaceholder(
        ProgramText("MSG_COUNTADDR"), "count", std::to_string(m_model->rowCount()))));
    layoutListPage(size(), m_list, m_editButton, m_deleteButton, m_countLabel);
}

void AddressPage::updateSortIndicator() {
    m_list->horizontalHeader()->setSortIndicator(
        0, programSettings().emailSort == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// --- rows and selection -----------------------------------------------------

bool AddressPage::canChangeAddresses() const {
    return m_editingEnabled && !isBusy() && currentAccount() != nullptr;
}

// The row that has both the focus and the selection, or -1.
int AddressPage::rememberedRow() const {
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row()
                                                                               : -1;
}

// The row the editor works on: the focused one when it is selected, else the
// first selected row; -1 when none is selected.
int AddressPage::editRow() const {
    const int focused = rememberedRow();
    if (focused >= 0 || !hasSelection())
        return focused;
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
    const std::uint32_t target = row >= 0 ? m_model->itemNumber(row) : 0;
    // A refused entry comes back in the box as typed, for correction.
    std::string typed(m_model->addressAt(row));
    std::string address;
    for (;;) {
        const std::string answer = inputBox(this, ProgramText("MSG_ADDREDIT"),
                                            ProgramText(row >= 0 ? "UI_ADDR2" : "UI_ADDR1"),
                                            typed, kMaximumAddressLength);
        if (answer.empty())
            return;
        const AddressEntry entry = extractAddress(toLowerAscii(answer));
        if (entry.accepted()) {
            address = entry.address;
            break;
        }
        inform(addressProblemText(entry.problem));
        typed = answer;
    }
    Account* account = currentAccount();
    if (account == nullptr || !canChangeAddresses())
        return;
    const int remembered = rememberedRow();
    m_model->releaseView();
    replaceOrAppendItem(account->Addresses, target, ',', address);
    reloadViewAt(remembered);
    emit addressesChanged();
}

void AddressPage::deleteAddresses() {
    if (!canChangeAddresses() || !hasSelection())
        return;
    const std::vector<std::uint32_t> items = selectedItemNumbers();
    if (!confirm("MSG_ADDRDEL") || !canChangeAddresses())
        return;
    const int remembered = rememberedRow();
    m_model->releaseView();
    deleteAddressItems(currentAccount()->Addresses, items);
    reloadViewAt(remembered);
    emit addressesChanged();
}

void AddressPage::clearAddresses() {
    Account* account = currentAccount();
    if (!canChangeAddresses() || account->Addresses.empty())
        return;
    if (!confirm("MSG_ADDRCLEAR") || !canChangeAddresses())
        return;
    m_model->releaseView();
    postvane::clearAddresses(currentAccount()->Addresses);
    reloadViewAt(-1);
    emit addressesChanged();
}

void AddressPage::pasteAddresses() {
    if (!canChangeAddresses())
        return;
    const std::string text = trimPastedText(fromQString(QGuiApplication::clipboard()->text()));
    if (CurrentAccount == 0)
        return;
    if (text.empty()) {
        inform(ProgramText("ERR_PASTEEMPTY"));
        return;
    }
    NewAddresses found;
    {
        const auto progress = openProgress("MSG_IMPORTING");
        found = collectPastedAddresses(text, currentAccount()->Addresses, progress.get());
    }
    addNewAddresses(found);
    inform(transferReportText(TransferKind::Paste, found.result));
}

void AddressPage::importAddresses() {
    if (!canChangeAddresses())
        return;
    const std::string path = chooseFile(false);
    if (path.empty() || CurrentAccount == 0 || !canChangeAddresses())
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
    TransferResult result;
    {
        const auto progress = openProgress("MSG_EXPORTING");
        result = exportAddressFile(path, currentAccount()->Addresses,
                                   ProgramText("MSG_EXPORTLBL"), progress.get());
    }
    inform(transferReportText(TransferKind::Export, result));
}

// Appends what a paste or an import found, once it has wholly succeeded.
void AddressPage::addNewAddresses(const NewAddresses& found) {
    Account* account = currentAccount();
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
    if (progress->popup() != nullptr)
        emit progressPopupOpened(progress->popup());
    return progress;
}

// --- keys, mouse and layout -------------------------------------------------

void AddressPage::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_editButton->click(); // the default button; a disabled one ignores it
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddressPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // After the list has handled the click; the editor is modal.
        QMetaObject::invokeMethod(m_editButton, &QPushButton::click, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void AddressPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutListPage(size(), m_list, m_editButton, m_deleteButton, m_countLabel);
    applyColumnWidths();
}

void AddressPage::applyColumnWidths() {
    m_list->setColumnWidth(0, addressColumnWidth(m_list->viewport()->width()));
}

} // namespace postvane
