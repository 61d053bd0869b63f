// message_page: see message_page.h.
#include "pages/message_page.h"

#include "data/account_table.h"
#include "data/list_columns.h"
#include "data/message_view.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "mail/mailout_history.h"
#include "mail/mailout_options.h"
#include "pages/message_editor.h"
#include "pages/message_list_model.h"
#include "pages/page_layout.h"
#include "platform/message_box.h"
#include "platform/program_info.h"
#include "ui/busy_popup.h"
#include "ui/gui_text.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace postvane {
namespace {

// The platform's short date, a space and its time, in the user's locale.
std::string localDateTimeText(const std::tm& local) {
    // std::tm counts months from 0 and years from 1900, so a tm_mon of 0 becomes month 1 and
    // tm_year is offset by 1900 before QDate sees it.
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const QTime time(local.tm_hour, local.tm_min, local.tm_sec);
    const QLocale locale = QLocale::system();
    return fromQString(locale.toString(date, QLocale::ShortFormat) + " " +
                       locale.toString(time, QLocale::ShortFormat));
}

// The progress popup of a long refill, owned by the main window.
BusyPopupHandle openLoadingPopup(QWidget* owner, std::size_t count) {
    BusyPopupRequest request;
    request.owner = owner;
    request.title = std::string(kProgramName) + " - " + ProgramText("MSG_STATUS");
    request.text = ProgramText("MSG_LOADMSG");
    // The maximum is the message count, so the progress bar reaches its end when the last view
    // entry is built.
    request.maximum = std::int64_t(count);
    // DisableOwner keeps the main window from taking input while the view is built; ProcessEvents
    // lets the popup repaint during the loop.
    request.style = PopupStyle::DisableOwner | PopupStyle::ProcessEvents | PopupStyle::Label;
    return openBusyPopup(request);
}

} // namespace

MessagePage::MessagePage(QWidget* parent)
    : QWidget(parent), m_list(new QTableView(this)), m_model(new MessageListModel(this)),
      m_addButton(new QPushButton(this)), m_editButton(new QPushButton(this)),
      m_deleteButton(new QPushButton(this)), m_countLabel(new QLabel(this)) {
    m_list->setObjectName("messageList");
    m_addButton->setObjectName("messageAddButton");
    m_editButton->setObjectName("messageEditButton");
    m_deleteButton->setObjectName("messageDeleteButton");
    m_countLabel->setObjectName("messageCountLabel");
    // The view takes the model, which is a child of the page, so both are deleted with the page.
    m_list->setModel(m_model);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->verticalHeader()->hide();
    // Rows are the font's height plus 6 pixels, so they do not depend on the style's default row
    // height.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both filters are needed: key presses reach the table itself, while mouse clicks and resizes
    // reach its viewport, and eventFilter tells them apart by the watched object.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_countLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_editButton->setEnabled(false);
    m_deleteButton->setEnabled(false);

    // Every selection change goes through updateButtons, which also writes the selected row back
    // into the account's SelectedMessage.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MessagePage::updateButtons);
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            editMessage();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // For a scroll area the requested position is in viewport coordinates, so it is mapped
        // from the viewport, not the table, to get the global point.
        emit contextMenuRequested(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MessagePage::sortByColumn);
    connect(m_addButton, &QPushButton::clicked, this, &MessagePage::addMessage);
    connect(m_editButton, &QPushButton::clicked, this, &MessagePage::editMessage);
    connect(m_deleteButton, &QPushButton::clicked, this, &MessagePage::deleteMessage);

    setTabOrder(m_list, m_addButton);
    setTabOrder(m_addButton, m_editButton);
    setTabOrder(m_editButton, m_deleteButton);
    showSortIndicator();
    applyTexts();
}

std::vector<MessageViewEntry> MessagePage::buildView() const {
    const Account* account = currentAccount();
    if (account == nullptr || account->Messages.empty())
        return {};
    const std::vector<MailMessage>& messages = account->Messages;
    const std::string recordPath = mailoutOptions(programSettings()).recordPath;
    // A count equal to the threshold still builds without a popup; only larger lists show
    // progress.
    if (messages.size() <= kMessageViewPopupThreshold) {
        std::vector<MessageViewEntry> view = buildMessageView(messages, localDateTimeText);
        addMailoutOutcomes(view, *account, recordPath);
        return view;
    }
    const BusyPopupHandle popup = openLoadingPopup(window(), messages.size());
    std::vector<MessageViewEntry> view =
        buildMessageView(messages, localDateTimeText, [&popup](std::size_t made) {
            // Only the progress value changes; the empty strings are passed for the title and text
            // arguments.
            updateBusyPopup(popup, "", "", std::int64_t(made), 0);
        });
    // The mailout outcomes are added after the entries exist because they are written into the
    // built view, and the popup stays open until they are done.
    addMailoutOutcomes(view, *account, recordPath);
    closeBusyPopup(popup);
    return view;
}

void MessagePage::reloadView() {
    const Account* account = currentAccount();
    // The row selected now is taken before the model is replaced, because the reset drops the
    // selection.
    int remembered = selectedRow();
    if (CurrentAccount != m_shownAccount)
        remembered = account != nullptr ? account->SelectedMessage : -1;
    // Set before any row is selected, so the updateButtons that selectRow triggers writes
    // SelectedMessage into the account now shown.
    m_shownAccount = CurrentAccount;

    std::vector<MessageViewEntry> view = buildView();
    // The view is sorted before the model gets it, so one reset shows it in order without a
    // separate layout change.
    sortMessageView(view, messageSortFromSettings(programSettings().messageColumn,
                                                  programSettings().messageSort));
    m_model->setView(std::move(view));
    updateCountLabel();
    const int rows = m_model->rowCount();
    // For example, a remembered row 7 with 5 rows selects row 4, a remembered -1 selects row 0,
    // and an empty list selects nothing.
    if (rows > 0)
        selectRow(remembered < 0 ? 0 : std::min(remembered, rows - 1));
    // Widths come after the new rows because columns 1 to 3 are measured from their contents.
    applyColumnWidths();
    m_list->viewport()->update();
    updateButtons();
}

void MessagePage::applyTexts() {
    m_model->refreshHeaders();
    m_addButton->setText(toQString(ProgramText("UI_MSGBTNADD")));
    m_editButton->setText(toQString(ProgramText("UI_MSGBTNEDIT")));
    m_deleteButton->setText(toQString(ProgramText("UI_MSGBTNDELETE")));
    m_list->setToolTip(toQString(ProgramText("TIP_MSGLIST")));
    m_addButton->setToolTip(toQString(ProgramText("TIP_MSGADD")));
    m_editButton->setToolTip(toQString(ProgramText("TIP_MSGBTNEDIT")));
    m_deleteButton->setToolTip(toQString(ProgramText("TIP_MSGDELETE")));
    updateCountLabel();
    updateButtons();
}

bool MessagePage::hasSelection() const {
    return selectedRow() >= 0;
}

void MessagePage::setEditingEnabled(bool enabled) {
    m_editingEnabled = enabled;
    enableButtons();
}

int MessagePage::messageIndexForRow(int row) const {
    return m_model->messageIndexForRow(row);
}

void MessagePage::sortByColumn(int column) {
    // Only header sections 0 to LastMailout are sort columns; any other number is ignored.
    if (column < 0 || column > int(MessageColumn::LastMailout))
        return;
    ProgramSettings& settings = programSettings();
    const MessageSort sort = messageSortAfterClick(
        messageSortFromSettings(settings.messageColumn, settings.messageSort),
        MessageColumn(column));
    const MessageSortSettings stored = messageSortSettings(sort);
    settings.messageColumn = stored.column;
    settings.messageSort = stored.direction;
    // The settings are updated before the model sorts, so showSortIndicator reads the new order;
    // the selection stays on its row number, and updateButtons records that row again.
    m_model->sortView(sort);
    showSortIndicator();
    m_list->viewport()->update();
    updateButtons();
}

void MessagePage::editMessage() {
    Account* account = currentAccount();
    if (!m_editingEnabled || account == nullptr)
        return;
    std::optional<std::size_t> target;
    // SelectedMessage holds a row, not a message index, so it is mapped through the view; when no
    // row maps to a message, target stays empty and the editor opens a new message.
    if (account->SelectedMessage >= 0 && !account->Messages.empty()) {
        const int index = messageIndexForRow(account->SelectedMessage);
        if (index >= 0)
            target = std::size_t(index);
    }
    runEditor(*account, target);
}

void MessagePage::addMessage() {
    Account* account = currentAccount();
    if (m_editingEnabled && account != nullptr)
        runEditor(*account, std::nullopt);
}

void MessagePage::runEditor(Account& account, std::optional<std::size_t> target) {
    // runMessageEditor returns the stored message's index plus one, or 0 when nothing was stored.
    const int stored = runMessageEditor(window(), account, target);
    if (stored <= 0)
        return;
    // The reload puts the edited or appended message into the list, possibly at a new row after
    // sorting, before the loop looks for it.
    reloadView();
    // The message just written is the one the next command (Send) is about.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (messageIndexForRow(row) == stored - 1)
            selectRow(row);
    emit messagesChanged();
}

void MessagePage::deleteMessage() {
    Account* account = currentAccount();
    // With nothing selected the row is -1 and the index is -1, so the command stops below.
    const int index = messageIndexForRow(selectedRow());
    if (!m_editingEnabled || account == nullptr || index < 0)
        return;
    if (showMessageBox(ProgramText("MSG_MSGDEL"), MessageButtons::OkCancel,
                       MessageIcon::Question) != MessageAnswer::Ok)
        return;
    // When the removal fails, the list is left as it is and no change is announced.
    if (!removeMessage(*account, std::size_t(index)))
        return;
    reloadView();
    emit messagesChanged();
}

void MessagePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

bool MessagePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        applyColumnWidths();
    // Empty space below the rows: a click keeps the selection (Send stays about the
    // message the user chose), a double click adds a message.
    if (watched == m_list->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                          event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // An invalid index under the pointer means the press landed on the empty space below the
        // last row.
        if (!m_list->indexAt(mouse->position().toPoint()).isValid()) {
            if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
                addMessage();
            // Left-button events there are consumed so the table does not clear the selection;
            // other buttons pass on, so a right click still reaches the context menu.
            return mouse->button() == Qt::LeftButton;
        }
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editMessage();
            // Enter is consumed even when editing is off, in which case editMessage returns
            // without doing anything.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int MessagePage::selectedRow() const {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Single-row selection mode means the first selected row is the only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MessagePage::selectRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    // Selecting through the selection model emits selectionChanged, so updateButtons runs and
    // stores the row.
    m_list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void MessagePage::updateButtons() {
    enableButtons();
    layoutControls(); // new widths
    // SelectedMessage is written only while the shown account is the current one, so a selection
    // change before a switch is reloaded cannot overwrite the newly current account's remembered
    // row.
    if (Account* account = currentAccount(); account != nullptr && m_shownAccount == CurrentAccount)
        account->SelectedMessage = selectedRow();
    emit selectionChanged();
}

void MessagePage::enableButtons() {
    const bool selected = hasSelection();
    m_addButton->setEnabled(m_editingEnabled);
    m_editButton->setEnabled(m_editingEnabled && selected);
    m_deleteButton->setEnabled(m_editingEnabled && selected);
}

void MessagePage::layoutControls() {
    layoutListPage(size(), m_list, {m_addButton, m_editButton, m_deleteButton}, m_countLabel);
}

void MessagePage::updateCountLabel() {
    m_countLabel->setText(toQString(replacePlaceholder(ProgramText("MSG_COUNTMSG"), "count",
                                                       std::to_string(m_model->rowCount()))));
    layoutControls();
}

void MessagePage::applyColumnWidths() {
    // Columns 1 to 3 are sized from their cells, column 0 only from its title; list_columns turns
    // these and the viewport width into all five widths.
    const std::array<int, 3> needed = {neededColumnWidth(*m_list, 1), neededColumnWidth(*m_list, 2),
                                       neededColumnWidth(*m_list, 3)};
    const std::array<int, 5> widths =
        messageColumnWidths(m_list->viewport()->width(), needed, neededTitleWidth(*m_list, 0));
    for (int column = 0; column < int(widths.size()); ++column)
        m_list->setColumnWidth(column, widths[std::size_t(column)]);
}

void MessagePage::showSortIndicator() {
    const MessageSort sort =
        messageSortFromSettings(programSettings().messageColumn, programSettings().messageSort);
    m_list->horizontalHeader()->setSortIndicator(
        int(sort.column),
        sort.direction == SortDirection::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

} // namespace postvane
