// main_window: see main_window.h.
#include "window/main_window.h"

#include "data/account_config.h"
#include "data/account_state.h"
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/settings.h"
#include "mail/log_file.h"
#include "lang/program_text.h"
#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "platform/message_box.h"
#include "platform/program_info.h"
#include "proplist/property_list.h"
#include "theme/theme_images.h"
#include "theme/themed_menu.h"
#include "ui/context_help.h"
#include "ui/gui_application.h"
#include "ui/gui_text.h"
#include "ui/observer_marshal.h"
#include "ui/options_dialog.h"
#include "ui/ui_resources.h"
#include "window/account_list.h"
#include "window/status_bar.h"
#include "window/window_commands.h"
#include "window/window_geometry.h"
#include "window/window_texts.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace postvane {
namespace {

constexpr int kMinimumWidth = 435;
constexpr int kMinimumHeight = 380;
constexpr int kLastPage = 2;
constexpr int kToolbarImageSize = 48;
constexpr int kAddressColumnShare = 2;         // the address column: half the list
constexpr int kMessageColumnWidths[] = {75, 40, 120}; // after the subject column
constexpr int kMessageSubjectReserve = 235;

// The tab control tells its owner when it has placed its tab bar, so the pages
// are laid out over the tab control after every size change.
class TabControl : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    std::function<void()> laidOut;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTabWidget::resizeEvent(event);
        if (laidOut)
            laidOut();
    }
    void showEvent(QShowEvent* event) override {
        QTabWidget::showEvent(event);
        if (laidOut)
            laidOut();
    }
};

Account& currentAccount() {
    if (CurrentAccount < 0 || CurrentAccount >= int(AccountTable.size()))
        CurrentAccount = 0;
    if (AccountTable.empty())
        AccountTable.emplace_back();
    return AccountTable[std::size_t(CurrentAccount)];
}

bool messageSelected() {
    return currentAccount().SelectedMessage >= 0;
}

struct ToolbarButton {
    int id;
    int image; // position in the toolbar strip; -1 for the standard stop picture
};

constexpr ToolbarButton kToolbarButtons[] = {
    {kSendMailout, 0}, {kStopMailout, -1}, {kDeleteAccount, 1}, {kOptions, 2}, {kHelpContents, 3},
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mainWindow");
    setWindowTitle(QString::fromLatin1(kProgramName));
    setWindowIcon(programIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    createMenus();
    createToolbar();
    createControls();
    createShortcuts();
    connectPages();
    applyTexts();
    selectTab(0);
    resize(760, 540);
    if (const std::optional<WindowPlacement> placement = restoreWindowPlacement(
            settingsFilePath(), kMainWindowPositionKey, "", virtualScreen())) {
        applyPlacementRectangle(*this, *placement);
        m_placedShowCommand = placement->showCommand;
    }
    updateCommandStates();
}

MainWindow::~MainWindow() {
    if (mainWindow() == this)
        setMainWindow(nullptr);
}

// ---------------------------------------------------------------- building

ThemedMenu* MainWindow::createMenu(const QString& title, std::initializer_list<int> items) {
    auto* menu = new ThemedMenu(
        title, [](int id) { return toQString(menuItemText(id, messageSelected())); }, this);
    for (int id : items) {
        if (id == 0)
            menu->addSeparatorLine();
        else
            menu->addCommand(id);
    }
    connect(menu, &ThemedMenu::commandTriggered, this, &MainWindow::runCommand);
    connect(menu, &QMenu::hovered, this,
            [this](QAction* item) { showHint(item->isSeparator() ? 0 : item->data().toInt()); });
    connect(menu, &QMenu::aboutToShow, this, [this] { showHint(0); });
    connect(menu, &QMenu::aboutToHide, this, [this] { showHint(0); });
    return menu;
}

void MainWindow::createMenus() {
    const auto& titles = menuTitles();
    m_menus[0] = createMenu(QString::fromLatin1(titles[0]), {kDeleteAccount, 0, kExit});
    m_menus[1] = createMenu(QString::fromLatin1(titles[1]),
                            {kMessageEdit, kMessageDelete, 0, kSendMailout, kStopMailout});
    m_menus[2] = createMenu(QString::fromLatin1(titles[2]), {kTestMailout, 0, kBackup, kRestore,
                                                             0, kViewLog, kOptions});
    m_menus[3] =
        createMenu(QString::fromLatin1(titles[3]), {kHelpContents, 0, kUpdate, kAbout});
    for (ThemedMenu* menu : m_menus)
        menuBar()->addMenu(menu);

    m_addressMenu = new ThemedMenu(
        QString(),
        [this](int id) {
            const bool selected = m_addressPage != nullptr && m_addressPage->hasSelection();
            return toQString(addressMenuItemText(id, selected));
        },
        this);
    for (int id : std::initializer_list<int>{kAddressEdit, 0, kAddressPaste, kAddressImport, kAddressExport, 0,
                   kAddressDelete, kAddressClear}) {
        if (id == 0)
            m_addressMenu->addSeparatorLine();
        else
            m_addressMenu->addCommand(id);
    }
    connect(m_addressMenu, &ThemedMenu::commandTriggered, this, &MainWindow::runCommand);
    m_messageMenu = createMenu(QString(), {kMessageEdit, kMessageDelete});
}

void MainWindow::createToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("toolbar");
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(kToolbarImageSize, kToolbarImageSize));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    const QPixmap strip = toolbarStrip();
    for (const ToolbarButton& button : kToolbarButtons) {
        QAction* action = m_toolbar->addAction(QString());
        action->setData(button.id);
        if (!strip.isNull()) {
            action->setIcon(button.image >= 0
                                ? QIcon(strip.copy(button.image * kToolbarImageSize, 0,
                                                   kToolbarImageSize, kToolbarImageSize))
                                : style()->standardIcon(QStyle::SP_BrowserStop));
        }
        connect(action, &QAction::triggered, this, [this, id = button.id] { runCommand(id); });
        m_toolbarActions[button.id] = action;
    }
}

void MainWindow::createControls() {
    m_central = new QWidget(this);
    m_central->setObjectName("centralArea");
    setCentralWidget(m_central);
    m_central->installEventFilter(this);

    m_accountList = new AccountList(m_central);
    auto* tabs = new TabControl(m_central);
    m_tabs = tabs;
    m_tabs->setObjectName("tabControl");
    for (int page = 0; page <= kLastPage; ++page) {
        auto* placeholder = new QWidget;
        placeholder->setFocusPolicy(Qt::NoFocus);
        m_tabs->addTab(placeholder, QString());
    }
    m_addressPage = new AddressPage(m_central);
    m_messagePage = new MessagePage(m_central);
    m_configPage = new ConfigPage(m_central);
    m_pages[0] = m_addressPage;
    m_pages[1] = m_messagePage;
    m_pages[2] = m_configPage;
    // Tabs that do not fit are shortened rather than scrolled away, so the first
    // tab, which the pages are placed by, stays where it is.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_tabs->tabBar()->setElideMode(Qt::ElideRight);
    tabs->laidOut = [this] { layoutControls(); };
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::showPage);

    m_statusBar = new WindowStatusBar(this);
    setStatusBar(m_statusBar);

    setTabOrder(m_accountList, m_tabs);
    setTabOrder(m_tabs, m_addressPage->listView());

    for (QTableView* list : {m_addressPage->listView(), m_messagePage->listView()}) {
        list->viewport()->installEventFilter(this);
        connect(list->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
                &MainWindow::applyColumnWidths);
    }

    watchForHelp(m_accountList, kAccountList);
    watchForHelp(m_tabs, kTabControl);
    watchForHelp(m_tabs->tabBar(), kTabControl);
    watchForHelp(m_toolbar, kToolbar);
    watchForHelp(m_statusBar, kStatusBar);
    watchForHelp(m_configPage->propertyList(), kConfigList);
    const std::pair<const char*, int> pageButtons[] = {
        {"addressEditButton", kAddressEdit}, {"addressDeleteButton", kAddressDelete},
        {"messageEditButton", kMessageEdit}, {"messageDeleteButton", kMessageDelete}};
    for (const auto& [name, id] : pageButtons)
        if (auto* button = m_central->findChild<QPushButton*>(QString::fromLatin1(name)))
            watchForHelp(button, id);
}

void MainWindow::createShortcuts() {
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::Key_F1), kHelpContents},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kOptions},
        {QKeySequence(Qt::ALT | Qt::Key_F4), kExit},
    };
    for (const auto& [sequence, id] : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [this, id = id] { runCommand(id); });
    }
    // The pages lie over the tab control rather than inside it, so the keys that
    // change the tab work from anywhere in the window.
    const std::pair<QKeySequence, int> tabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequence, step] : tabKeys) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            selectTab((selectedTab() + step + kLastPage + 1) % (kLastPage + 1));
        });
    }
}

void MainWindow::connectPages() {
    connect(m_accountList, &AccountList::accountChosen, this, &MainWindow::chooseAccount);
    connect(m_addressPage, &AddressPage::contextMenuRequested, this,
            [this](const QPoint& position) { m_addressMenu->popup(position); });
    connect(m_messagePage, &MessagePage::contextMenuRequested, this,
            [this](const QPoint& position) { m_messageMenu->popup(position); });
    connect(m_configPage, &ConfigPage::pageChanged, this, &MainWindow::storePage);
}

// ---------------------------------------------------------------- layout

void MainWindow::layoutControls() {
    const int width = m_central->width();
    const int height = m_central->height();
    m_accountList->setGeometry(10, 5, 175, height - 20);
    if (m_tabs->geometry() != QRect(195, 5, width - 205, height - 20)) {
        m_tabs->setGeometry(195, 5, width - 205, height - 20); // lays the pages out again
        return;
    }
    const QRect firstTab = m_tabs->tabBar()->tabRect(0).translated(m_tabs->tabBar()->pos());
    const int left = firstTab.left();
    const int bottom = firstTab.bottom() + 1;
    const QRect page(left + 200, bottom + 35, width - left - 220, height - bottom - 60);
    for (QWidget* each : m_pages)
        each->setGeometry(page);
    applyColumnWidths();
}

void MainWindow::applyColumnWidths() {
    QHeaderView* addresses = m_addressPage->listView()->horizontalHeader();
    const int addressWidth = m_addressPage->listView()->viewport()->width();
    if (addresses->count() > 0)
        addresses->resizeSection(0, addressWidth / kAddressColumnShare);
    QHeaderView* messages = m_messagePage->listView()->horizontalHeader();
    const int messageWidth = m_messagePage->listView()->viewport()->width();
    if (messages->count() > 0)
        messages->resizeSection(0, messageWidth - kMessageSubjectReserve);
    for (int column = 1; column < messages->count() && column <= 3; ++column)
        messages->resizeSection(column, kMessageColumnWidths[column - 1]);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == m_central)
            layoutControls();
        else if (watched == m_addressPage->listView()->viewport() ||
                 watched == m_messagePage->listView()->viewport())
            applyColumnWidths();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- pages and tabs

AddressPage* MainWindow::addressPage() const {
    return m_addressPage;
}

MessagePage* MainWindow::messagePage() const {
    return m_messagePage;
}

ConfigPage* MainWindow::configPage() const {
    return m_configPage;
}

int MainWindow::selectedTab() const {
    return m_tabs->currentIndex();
}

void MainWindow::selectTab(int index) {
    index = std::clamp(index, 0, kLastPage);
    if (m_tabs->currentIndex() != index)
        m_tabs->setCurrentIndex(index); // shows the page
    else
        showPage(index);
}

void MainWindow::showPage(int index) {
    if (index < 0)
        index = m_tabs->currentIndex();
    for (int page = 0; page <= kLastPage; ++page)
        m_pages[page]->setVisible(page == index);
    layoutControls();
}

ThemedMenu* MainWindow::menu(int id) const {
    if (id >= 0 && id < 4)
        return m_menus[id];
    if (id == kAddressList)
        return m_addressMenu;
    if (id == kMessageList)
        return m_messageMenu;
    return nullptr;
}

QAction* MainWindow::commandAction(int id) const {
    for (ThemedMenu* each : m_menus)
        if (QAction* item = each->action(id))
            return item;
    return nullptr;
}

QAction* MainWindow::toolbarAction(int id) const {
    const auto found = m_toolbarActions.find(id);
    return found != m_toolbarActions.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------- accounts

void MainWindow::storePage() {
    if (m_storing || m_mailoutRunning)
        return; // a running mailout borrows the account; its page takes no edits
    m_storing = true;
    const WriteBackOutcome outcome = m_configPage->writeBack();
    if (outcome.created) {
        m_accountList->addAccount(CurrentAccount);
        m_accountList->selectAccount(CurrentAccount);
        // The table grew: the views take the moved lists from their new place.
        m_addressPage->reloadView();
        m_messagePage->reloadView();
    } else if (outcome.nameChanged) {
        m_accountList->viewport()->update();
    }
    updateCommandStates();
    m_storing = false;
}

void MainWindow::showAccount() {
    currentAccount();
    m_addressPage->reloadView();
    m_messagePage->reloadView();
    m_configPage->showAccount();
    m_accountList->viewport()->update();
    updateCommandStates();
}

void MainWindow::refillAccountList() {
    m_accountList->refill();
}

void MainWindow::chooseAccount(int index) {
    storePage();
    if (index < 0 || index >= int(AccountTable.size()))
        return;
    CurrentAccount = index;
    m_accountList->selectAccount(index);
    showAccount();
}

void MainWindow::deleteAccount() {
    if (CurrentAccount == 0 || m_mailoutRunning)
        return;
    if (!askToGoOn("MSG_CLEARACC"))
        return;
    const int index = CurrentAccount;
    clearAccount(AccountTable[std::size_t(index)], FreeMessages::Yes);
    m_accountList->removeAccount(index);
    CurrentAccount = 0;
    m_accountList->selectAccount(0);
    showAccount();
}

void MainWindow::loadAccounts() {
    const int tab = loadAccountState(
        [this] { runOnGuiThread([this] { refillAccountList(); }); }, kLastPage, WriteLog);
    refillAccountList(); // also after a rejected file, which leaves entry 0 alone
    selectTab(tab);
    showAccount();
    setStatusText(QString());
}

// ---------------------------------------------------------------- texts and states

void MainWindow::applyTexts() {
    const char* const tabKeys[] = {"UI_TAB1", "UI_TAB2", "UI_TAB3"};
    for (int page = 0; page <= kLastPage; ++page)
        m_tabs->setTabText(page, toQString(ProgramText(tabKeys[page])));
    m_configPage->applyTexts();
    m_addressPage->applyTexts();
    m_messagePage->applyTexts();
    for (const auto& [id, action] : m_toolbarActions) {
        const QString tip = toQString(toolbarTip(id));
        action->setText(tip);
        action->setToolTip(tip);
    }
    for (ThemedMenu* each : m_menus)
        each->refreshTexts();
    m_accountList->viewport()->update();
    m_statusBar->refreshHint();
    applyColumnWidths();
}

void MainWindow::updateCommandStates() {
    const bool named = !currentAccount().Name.empty();
    const bool idle = !m_mailoutRunning;
    const std::pair<int, bool> states[] = {
        {kDeleteAccount, named && idle}, {kSendMailout, named && idle},
        {kTestMailout, named && idle},   {kMessageEdit, idle},
        {kMessageDelete, idle},          {kUpdate, idle},
        {kStopMailout, m_mailoutRunning},
    };
    for (const auto& [id, enabled] : states) {
        if (QAction* item = commandAction(id))
            item->setEnabled(enabled);
        if (QAction* button = toolbarAction(id))
            button->setEnabled(enabled);
        if (id == kMessageEdit || id == kMessageDelete)
            if (QAction* item = m_messageMenu->action(id))
                item->setEnabled(enabled);
    }
    m_accountList->setEnabled(idle);
    m_addressPage->setEditingEnabled(idle);
    m_messagePage->setEditingEnabled(idle);
    m_configPage->setEditingEnabled(idle);
}

void MainWindow::setStatusText(const QString& text) {
    m_statusBar->setText(text);
}

void MainWindow::setStatusParts(int parts) {
    m_statusBar->setParts(parts);
}

void MainWindow::setStatusProgress(int percent) {
    m_statusBar->setProgress(percent);
}

QString MainWindow::statusText() const {
    return m_statusBar->text();
}

int MainWindow::statusParts() const {
    return m_statusBar->parts();
}

int MainWindow::statusProgress() const {
    return m_statusBar->progress();
}

void MainWindow::setMailoutRunning(bool running) {
    m_mailoutRunning = running;
    updateCommandStates();
}

void MainWindow::showHint(int id) {
    if (isBusy())
        return; // a running worker owns the status bar
    setStatusText(toQString(controlHint(id)));
}

void MainWindow::showControlHelp(int id) {
    showContextHelp(this, controlHint(id));
}

void MainWindow::watchForHelp(QWidget* widget, int id) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, id](const QPoint&) { showControlHelp(id); });
}

// ---------------------------------------------------------------- commands

void MainWindow::runCommand(int id) {
    switch (id) {
    case kAccountList:
        chooseAccount(m_accountList->selectedAccount());
        break;
    case kDeleteAccount:
        deleteAccount();
        break;
    case kAddressEdit:
        m_addressPage->addOrEditAddress();
        break;
    case kAddressDelete:
        m_addressPage->deleteAddresses();
        break;
    case kAddressPaste:
        m_addressPage->pasteAddresses();
        break;
    case kAddressImport:
        m_addressPage->importAddresses();
        break;
    case kAddressExport:
        m_addressPage->exportAddresses();
        break;
    case kAddressClear:
        m_addressPage->clearAddresses();
        break;
    case kMessageEdit:
        m_messagePage->editMessage();
        break;
    case kMessageDelete:
        m_messagePage->deleteMessage();
        break;
    case kSendMailout:
        sendMailoutCommand(*this);
        break;
    case kTestMailout:
        sendTestMailoutCommand(*this);
        break;
    case kStopMailout:
        stopMailoutCommand(*this);
        break;
    case kOptions:
        if (runOptionsDialog(this))
            applyTexts();
        break;
    case kViewLog:
        viewLogCommand(*this);
        break;
    case kHelpContents:
        helpContentsCommand(*this);
        break;
    case kUpdate:
        if (updateCommand(*this))
            exitProgram();
        break;
    case kAbout:
        aboutCommand(*this);
        break;
    case kBackup:
        backupCommand(*this);
        break;
    case kRestore:
        restoreCommand(*this);
        break;
    case kExit:
        exitProgram();
        break;
    default:
        break;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter, where no control took it, presses the page's add/edit button; a list
    // view decides for itself what Enter on a row does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier &&
        qobject_cast<QAbstractItemView*>(focusWidget()) == nullptr) {
        if (selectedTab() == 0) {
            runCommand(kAddressEdit);
            return;
        }
        if (selectedTab() == 1) {
            runCommand(kMessageEdit);
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------- exit

bool MainWindow::askToGoOn(const char* key) {
    return showMessageBox(ProgramText(key), MessageButtons::OkCancel, MessageIcon::Question) ==
           MessageAnswer::Ok;
}

bool MainWindow::stopRunningWork() {
    // Saving while the mailout still reads the account would race with it: the
    // mailout is stopped after its current message and the save waits for it.
    if (m_mailoutRunning)
        stopMailoutCommand(*this);
    waitForWorker(ProgramText("MSG_STOPPING"));
    return true;
}

bool MainWindow::keepUnsavedEntry() {
    if (CurrentAccount != 0) {
        storePage();
        CurrentAccount = 0;
        m_accountList->selectAccount(0);
        showAccount();
    }
    selectTab(kLastPage);
    return askToGoOn("MSG_UNSAVED");
}

WindowPlacement MainWindow::currentPlacement() const {
    return placementOf(*this);
}

bool MainWindow::saveEverything() {
    if (saveAllData(selectedTab(), currentPlacement()))
        return true;
    const std::string text =
        replacePlaceholder(ProgramText("ERR_SAVE"), "file", accountsFilePath());
    showMessageBox(text, MessageButtons::Ok, MessageIcon::Information);
    return false;
}

bool MainWindow::exitProgram() {
    if (m_exiting || m_ended)
        return false; // an Exit is already under way
    m_exiting = true;
    storePage();
    bool goOn = true;
    if (isBusy())
        goOn = askToGoOn("MSG_BUSY") && stopRunningWork();
    if (goOn && holdsUserInput(AccountTable[0]))
        goOn = keepUnsavedEntry();
    if (goOn)
        goOn = saveEverything();
    if (!goOn) {
        m_exiting = false;
        return false;
    }
    hide();
    resetAccountTable();
    CurrentAccount = 0;
    m_ended = true;
    m_exiting = false;
    emit programEnded();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    // The close box and the window manager's close request go through Exit,
    // which may keep the window open.
    event->ignore();
    QTimer::singleShot(0, this, [this] { runCommand(kExit); });
}

// ---------------------------------------------------------------- showing

void MainWindow::showAsPlaced() {
    if (m_placedShowCommand == kShowMaximized)
        showMaximized();
    else
        show();
}

void MainWindow::bringToFront() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace postvane
