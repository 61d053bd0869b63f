// main_window: the program's main window - the account list (100), the tab
// control (102) with the Addresses, Messages and Configuration pages, the menu
// bar and context menus, the toolbar (123) and the status bar (124) - and the
// dispatch of the commands 100 to 128.
//
// The window is a thin shell: the pages own their views and commands, the
// command modules (window_commands.h) own the long commands; the window owns
// layout, menus, enabled states and dispatch.
//
//   runCommand(id)              carries out command `id` as a menu item, toolbar
//                               button, accelerator or button would; while a
//                               busy or progress popup is open, a command that
//                               changes or frees account data (command_rules.h)
//                               is kept back and runs once the popup has closed
//   addressPage() / messagePage() / configPage()   the three pages
//   selectedTab() / selectTab(index)               0 Addresses, 1 Messages, 2 Options
//   storePage()                 writes the configuration page back into the
//                               current account (before another account is shown,
//                               before a mailout, before exit)
//   showAccount()               shows CurrentAccount on every page and recomputes
//                               the enabled states
//   refillAccountList()         rebuilds the account list from AccountTable
//   applyTexts()                every text of the window in the current language
//   updateCommandStates()       enabled states of commands, buttons and menus
//   setStatusText(text)         part 0 of the status bar ("" shows TIP_DEFAULT)
//   setStatusParts(parts)       1: one part; 2: status and progress parts
//   setStatusProgress(percent)  part 1, 0..100
//   setMailoutRunning(running)  disables (true) / enables the data-changing
//                               commands and controls while a mailout runs
//   exitProgram()               the Exit command (127): false when the window
//                               stays open (busy, unsaved entry 0, failed save)
//   saveEverything()            the accounts file and the window state; a failure
//                               is shown ("ERR_SAVE" naming the file) and gives false
//
// Besides:
//   loadAccounts()              reads the accounts file with the loading popup,
//                               restores the last account and tab, shows them
//                               (at start-up and after a restore)
//   showAsPlaced()              shows the window as its saved placement says
//                               (restored when the window was created)
//   bringToFront()              restores a minimized window and activates it (a
//                               second start hands over to this one)
//   accountList() / tabControl() / toolbar() / statusBar() / menu(id)
//                               the controls, for the commands and for tests;
//                               menu ids: 0..3 the menu-bar menus, 103 the address
//                               context menu, 113 the message context menu
//   statusText() / statusParts() / statusProgress()
//   commandAction(id)           the menu item of command `id` (nullptr if none)
//   toolbarAction(id)           the toolbar button of command `id` (nullptr if none)
//   programEnded                emitted once Exit has saved and released
//                               everything: the event loop may end
// A split bar between the account list and the tab control sets the list's width
// (accountListWidthFor); the width the user chose is saved
// beside the window placement (section "Position", key "AccountList").
// The close box and the window manager's close request run the Exit command.
// GUI thread only.
#pragma once

#include "data/command_ids.h"

#include <QMainWindow>

#include <map>
#include <optional>

class QAction;
class QTabWidget;
class QToolBar;

namespace postvane {

class AccountList;
class AddressPage;
class MessagePage;
class SplitBar;
class ConfigPage;
class ThemedMenu;
class WindowStatusBar;
struct WindowPlacement;

inline constexpr int kLastPage = 2; // the tabs: 0 Addresses, 1 Messages, 2 Options

inline constexpr int kMinimumAccountListWidth = 80;
inline constexpr int kMinimumPagesWidth = 300;
inline constexpr const char* kAccountListWidthKey = "AccountList";

// The account list's width for the width the user asked for, in a window area
// `areaWidth` wide: at least kMinimumAccountListWidth, at most half the area and
// never so wide that the pages get less than kMinimumPagesWidth.
int accountListWidthFor(int wanted, int areaWidth);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void runCommand(int id);

    AddressPage* addressPage() const;
    MessagePage* messagePage() const;
    ConfigPage* configPage() const;
    int selectedTab() const;
    void selectTab(int index);

    void storePage();
    void showAccount();
    void refillAccountList();
    void applyTexts();
    void updateCommandStates();

    void setStatusText(const QString& text);
    void setStatusParts(int parts);
    void setStatusProgress(int percent);
    void setMailoutRunning(bool running);

    bool exitProgram();
    bool saveEverything();

    void loadAccounts();
    void showAsPlaced();
    void bringToFront();

    AccountList* accountList() const { return m_accountList; }
    QTabWidget* tabControl() const { return m_tabs; }
    QToolBar* toolbar() const { return m_toolbar; }
    WindowStatusBar* windowStatusBar() const { return m_statusBar; }
    ThemedMenu* menu(int id) const;
    QString statusText() const;
    int statusParts() const;
    int statusProgress() const;
    QAction* commandAction(int id) const;
    QAction* toolbarAction(int id) const;
    bool isMailoutRunning() const { return m_mailoutRunning; }

signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createMenus();
    ThemedMenu* createMenu(const QString& title, std::initializer_list<int> items);
    void createToolbar();
    void createControls();
    void watchCommandGate();
    void runDeferredCommands();
    void createShortcuts();
    void connectPages();
    void layoutControls();
    void applyColumnWidths();
    void showPage(int index);
    void chooseAccount(int index);
    void deleteAccount();
    void showHint(int id);
    void showControlHelp(int id);
    void watchForHelp(QWidget* widget, int id);
    bool askToGoOn(const char* key);
    bool stopRunningWork();
    bool keepUnsavedEntry();
    WindowPlacement currentPlacement() const;

    void moveSplitBar(int x);

    AccountList* m_accountList = nullptr;
    SplitBar* m_splitBar = nullptr;
    int m_accountListWidth = 175; // the split bar's position, kept in the settings
    QTabWidget* m_tabs = nullptr;
    QWidget* m_central = nullptr;
    QWidget* m_pages[3] = {nullptr, nullptr, nullptr};
    AddressPage* m_addressPage = nullptr;
    MessagePage* m_messagePage = nullptr;
    ConfigPage* m_configPage = nullptr;
    QToolBar* m_toolbar = nullptr;
    WindowStatusBar* m_statusBar = nullptr;
    ThemedMenu* m_menus[4] = {nullptr, nullptr, nullptr, nullptr};
    ThemedMenu* m_addressMenu = nullptr;
    ThemedMenu* m_messageMenu = nullptr;
    std::map<int, QAction*> m_toolbarActions;
    int m_placedShowCommand = 0;
    bool m_mailoutRunning = false;
    bool m_storing = false;
    bool m_exiting = false;
    bool m_ended = false;
};

} // namespace postvane
