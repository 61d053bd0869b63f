// main_window: see main_window.h. Construction and wiring: the menus, the toolbar,
// the controls, the shortcuts and the connections between them.
#include "window/main_window.h"

#include "data/account_table.h"
#include "data/settings.h"
#include "data/settings_access.h"
#include "lang/program_text.h"
#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "platform/program_info.h"
#include "proplist/property_list.h"
#include "theme/theme_images.h"
#include "theme/themed_menu.h"
#include "ui/gui_application.h"
#include "ui/gui_text.h"
#include "ui/ui_resources.h"
#include "window/account_list.h"
#include "window/split_bar.h"
#include "window/status_bar.h"
#include "window/tab_control.h"
#include "window/window_geometry.h"
#include "window/window_texts.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>

namespace postvane {
namespace {

constexpr int kMinimumWidth = 435;
constexpr int kMinimumHeight = 380;
constexpr int kToolbarImageSize = 48;

// Menu labels whose wording depends on selection use this to ask whether the current account has a
// selected message. With no current account, the answer is false.
bool messageSelected() {
    const Account* account = currentAccount();
    return account != nullptr && account->SelectedMessage >= 0;
}

struct ToolbarButton {
    int id;
    // image is a slot number in the toolbar strip. Slot n is cut at x = n * kToolbarImageSize, so
    // slot 3 starts at pixel 144.
    int image; // position in the toolbar strip; -1 for the standard stop picture
};

// Delete account comes last, after a gap, away from Send (0: the gap).
constexpr ToolbarButton kToolbarButtons[] = {
    {kSendMailout, 0},   {kStopMailout, -1}, {kOptions, 2}, {kHelpContents, 3}, {0, 0},
    {kDeleteAccount, 1},
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mainWindow");
    // The constructor's order matters: connectPages needs the pages made in createControls, and
    // applyTexts and selectTab need the widgets to exist. The saved placement is applied after the
    // default 760 x 540 size and replaces it when a placement is found.
    setWindowTitle(QString::fromLatin1(kProgramName));
    setWindowIcon(programIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    createMenus();
    createToolbar();
    createControls();
    createShortcuts();
    connectPages();
    watchCommandGate();
    applyTexts();
    selectTab(0);
    resize(760, 540);
    if (const std::optional<WindowPlacement> placement = restoreWindowPlacement(
            settingsFilePath(), kMainWindowPositionKey, "", virtualScreen())) {
        applyPlacementRectangle(*this, *placement);
        // Remembers how the window was last shown, so that showAsPlaced can restore it maximized.
        m_placedShowCommand = placement->showCommand;
    }
    // The current width is passed as the default, so the width stays as it is when the setting is
    // missing.
    m_accountListWidth =
        parseSettingNumber(readSetting(settingsFilePath(), kPositionSection, kAccountListWidthKey,
                                       std::to_string(m_accountListWidth)));
    // Runs last, once every menu item and toolbar action exists to be enabled or disabled.
    updateCommandStates();
}

MainWindow::~MainWindow() {
    // The global pointer is cleared only while it still refers to this window.
    if (mainWindow() == this)
        setMainWindow(nullptr);
}

// Item texts are produced by a function that is passed the message selection state, so the same id
// can read differently with and without a selected message. An id of 0 in items adds a separator.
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
    // Pointing at an item shows its hint in the status bar. Separators, and opening or closing the
    // menu, show hint 0 instead.
    connect(menu, &QMenu::hovered, this,
            [this](QAction* item) { showHint(item->isSeparator() ? 0 : item->data().toInt()); });
    connect(menu, &QMenu::aboutToShow, this, [this] { showHint(0); });
    connect(menu, &QMenu::aboutToHide, this, [this] { showHint(0); });
    return menu;
}

void MainWindow::createMenus() {
    const auto titles = menuTitles();
    // The menu bar's menus are kept in fixed positions 0 to 3, which menu(id) relies on.
    m_menus[0] = createMenu(toQString(titles[0]), {kDeleteAccount, 0, kExit});
    m_menus[1] = createMenu(toQString(titles[1]),
                            {kMessageEdit, kMessageAdd, kMessageDelete, 0, kSendMailout,
                             kStopMailout});
    m_menus[2] = createMenu(toQString(titles[2]), {kTestMailout, 0, kBackup, kRestore, 0,
                                                   kViewLog, kMailoutHistory, kOptions});
    m_menus[3] = createMenu(toQString(titles[3]), {kHelpContents, 0, kUpdate, kAbout});
    for (ThemedMenu* menu : m_menus)
        menuBar()->addMenu(menu);

    // The address context menu is built by hand because its texts depend on the address page's
    // selection rather than the message selection. It gets no hover hints.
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
    m_messageMenu = createMenu(QString(), {kMessageEdit, kMessageAdd, kMessageDelete});
    // 111 reads "Add message" while no message is selected: the separate item
    // shows only beside "Edit message", so the menu never holds the same line twice.
    for (ThemedMenu* menu : {m_menus[1], m_messageMenu}) {
        // The visibility is set each time the menu opens, because the message selection can change
        // between openings.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            if (QAction* add = menu->action(kMessageAdd))
                add->setVisible(m_messagePage != nullptr && m_messagePage->hasSelection());
        });
    }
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
        if (button.id == 0) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = m_toolbar->addAction(QString());
        action->setData(button.id);
        // Without the strip image, the buttons get no icon at all, including the stop button.
        if (!strip.isNull()) {
            action->setIcon(button.image >= 0
                                ? QIcon(strip.copy(button.image * kToolbarImageSize, 0,
                                                   kToolbarImageSize, kToolbarImageSize))
                                : style()->standardIcon(QStyle::SP_BrowserStop));
        }
        connect(action, &QAction::triggered, this, [this, id = button.id] { runCommand(id); });
        // Keyed by command id, for toolbarAction lookups.
        m_toolbarActions[button.id] = action;
        // Pointing at a button shows its hint in the status bar, as a menu item does.
        if (QWidget* widget = m_toolbar->widgetForAction(action))
            widget->installEventFilter(this);
    }
}

void MainWindow::createControls() {
    m_central = new QWidget(this);
    m_central->setObjectName("centralArea");
    setCentralWidget(m_central);
    // The central area's events also go to the main window's event filter.
    m_central->installEventFilter(this);

    m_accountList = new AccountList(m_central);
    m_splitBar = new SplitBar(m_central);
    connect(m_splitBar, &SplitBar::dragged, this, &MainWindow::moveSplitBar);
    auto* tabs = new TabControl(m_central);
    m_tabs = tabs;
    m_tabs->setObjectName("tabControl");
    for (int page = 0; page <= kLastPage; ++page) {
        // The tab control holds only empty placeholders. The real pages are siblings placed over
        // it by layoutControls and shown one at a time by showPage.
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
    // Every time the tab control is laid out, the pages lying over it are laid out again.
    tabs->laidOut = [this] { layoutControls(); };
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::showPage);

    m_statusBar = new WindowStatusBar(this);
    setStatusBar(m_statusBar);

    setTabOrder(m_accountList, m_tabs);
    setTabOrder(m_tabs, m_addressPage->listView());

    // Both lists report to this window's event filter, and their column widths are applied again
    // whenever the number of header columns changes.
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
    const std::pair<const char*, int> pageButtons[] = {{"addressEditButton", kAddressEdit},
                                                       {"addressDeleteButton", kAddressDelete},
                                                       {"messageAddButton", kMessageAdd},
                                                       {"messageEditButton", kMessageEdit},
                                                       {"messageDeleteButton", kMessageDelete}};
    // Page buttons are looked up by object name. A button that is not found gets no help watch and
    // raises no error.
    for (const auto& [name, id] : pageButtons)
        if (auto* button = m_central->findChild<QPushButton*>(QString::fromLatin1(name)))
            watchForHelp(button, id);
}

void MainWindow::createShortcuts() {
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::Key_F1), kHelpContents},
        {QKeySequence(Qt::CTRL | Qt::Key_O), kOptions},
        {QKeySequence(Qt::CTRL | Qt::Key_N), kMessageAdd},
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
            // Adding kLastPage + 1 before the modulo keeps the value from going negative. For
            // example, with three tabs, stepping back from tab 0 gives (0 - 1 + 3) % 3 = 2.
            selectTab((selectedTab() + step + kLastPage + 1) % (kLastPage + 1));
        });
    }
}

void MainWindow::connectPages() {
    // The index carried by the signal is dropped. The kAccountList command reads the chosen
    // account itself.
    connect(m_accountList, &AccountList::accountChosen, this, [this] { runCommand(kAccountList); });
    connect(m_addressPage, &AddressPage::contextMenuRequested, this,
            [this](const QPoint& position) { m_addressMenu->popup(position); });
    connect(m_messagePage, &MessagePage::contextMenuRequested, this,
            [this](const QPoint& position) { m_messageMenu->popup(position); });
    connect(m_configPage, &ConfigPage::pageChanged, this, &MainWindow::storePage);
}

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
    // An index out of range is clamped, so -3 selects tab 0.
    index = std::clamp(index, 0, kLastPage);
    if (m_tabs->currentIndex() != index)
        m_tabs->setCurrentIndex(index); // shows the page
    else
        showPage(index);
}

void MainWindow::showPage(int index) {
    // A negative index means the current tab.
    if (index < 0)
        index = m_tabs->currentIndex();
    for (int page = 0; page <= kLastPage; ++page)
        m_pages[page]->setVisible(page == index);
    layoutControls();
}

ThemedMenu* MainWindow::menu(int id) const {
    // Ids 0 to 3 are the menu bar menus, while the two list ids return their context menus. Any
    // other id gives nullptr.
    if (id >= 0 && id < 4)
        return m_menus[id];
    if (id == kAddressList)
        return m_addressMenu;
    if (id == kMessageList)
        return m_messageMenu;
    return nullptr;
}

// Only the menu bar menus are searched, in order, and the first menu holding the id wins. Context
// menus and toolbar actions are not searched.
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

void MainWindow::showAsPlaced() {
    // Any show command other than maximized shows the window at its normal placed size.
    if (m_placedShowCommand == kShowMaximized)
        showMaximized();
    else
        show();
}

void MainWindow::bringToFront() {
    // A minimized window is restored first. Raising and activating a minimized window would not
    // bring it into view.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace postvane
