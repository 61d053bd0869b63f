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
//                               button, accelerator or button would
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
// GUI thread only.
#pragma once

#include <QMainWindow>

namespace postvane {

class AddressPage;
class MessagePage;
class ConfigPage;

enum CommandId : int {
    kAccountList = 100,
    kDeleteAccount = 101,
    kTabControl = 102,
    kAddressList = 103,
    kAddressEdit = 104,
    kAddressDelete = 105,
    kAddressPaste = 106,
    kAddressImport = 107,
    kAddressExport = 108,
    kAddressClear = 109,
    kAddressCount = 110,
    kMessageEdit = 111,
    kMessageDelete = 112,
    kMessageList = 113,
    kMessageCount = 114,
    kConfigList = 115,
    kSendMailout = 116,
    kTestMailout = 117,
    kOptions = 118,
    kViewLog = 119,
    kHelpContents = 120,
    kUpdate = 121,
    kAbout = 122,
    kToolbar = 123,
    kStatusBar = 124,
    kBackup = 125,
    kRestore = 126,
    kExit = 127,
    kStopMailout = 128,
};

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
};

} // namespace postvane
