// The main window while work behind a progress popup handles events inside
// itself: a close request (close box, a second start, Alt+F4) that arrives then
// waits until the work has ended, rather than free what the work still reads.
// Also: the send question and the menus read the account shown without
// changing which one that is.
#include "lang/program_text.h"
#include "pages/message_page.h"
#include "support/scratch_folder.h"
#include "theme/themed_menu.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include "window_fixture.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

using namespace postvane;
using namespace window_test;

// Each test gets a fresh data folder from init(), and cleanup() hides and destroys the window and
// resets the account globals, so no test sees the window, settings or current account of another.
class WindowReentryTest : public QObject {
    Q_OBJECT

private:
    test_support::ScratchFolder m_folder;
    std::unique_ptr<MainWindow> m_window;

    // CurrentAccount is set and row 1 selected before showAccount() so that showAccount() reads
    // account 1; settle() then runs pending events so the window has been drawn before the test
    // checks it.
    MainWindow& openWindowOnAccountOne() {
        m_window = std::make_unique<MainWindow>();
        m_window->loadAccounts();
        CurrentAccount = 1;
        m_window->accountList()->selectAccount(1);
        m_window->showAccount();
        m_window->show();
        settle();
        return *m_window;
    }

private slots:
    void initTestCase() { prepareWindowTests(); }

    void init() { useFreshDataFolder(m_folder.path()); }

    // The message column and sort are reset because theSendQuestionNamesTheMessageOfTheSelectedRow
    // changes them, and these settings would otherwise carry over into the next test's list.
    void cleanup() {
        if (m_window) {
            m_window->hide();
            m_window.reset();
        }
        programSettings().messageColumn = 0;
        programSettings().messageSort = 0;
        resetAccountTable();
        CurrentAccount = 0;
    }

    // Row "close box" closes the window directly; row "second start" sends it the kExit command.
    void aCloseRequestDuringAListRebuildWaitsForTheRebuild_data() {
        QTest::addColumn<int>("delivery");
        QTest::newRow("close box") << 0;
        QTest::newRow("second start") << 1;
    }

    void aCloseRequestDuringAListRebuildWaitsForTheRebuild() {
        QFETCH(int, delivery);
        MainWindow& window = openWindowOnAccountOne();
        window.selectTab(1);
        MessageBoxScript boxes;
        // Enough messages that the rebuild shows its progress popup and handles
        // events while it walks the list.
        std::vector<MailMessage>& messages = AccountTable[1].Messages;
        messages.resize(1500);
        for (std::size_t index = 0; index < messages.size(); ++index)
            messages[index].Subject = "Issue " + std::to_string(index);
        QSignalSpy ended(&window, &MainWindow::programEnded);
        // A zero-delay timer fires only when events are processed, so this close request arrives
        // while reloadView() is handling events during its rebuild, not before it starts.
        QTimer::singleShot(0, &window, [&window, delivery] {
            if (delivery == 0)
                window.close();
            else
                window.runCommand(kExit);
        });
        window.messagePage()->reloadView();
        // The rebuild returns with all 1500 rows and no programEnded yet, so the close was held
        // back. Only the following settle() carries it out: the signal fires once and the window
        // is hidden.
        QCOMPARE(ended.count(), 0);
        QCOMPARE(window.messagePage()->listView()->model()->rowCount(), 1500);
        settle();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window.isVisible());
    }

    void theSendQuestionNamesTheMessageOfTheSelectedRow() {
        programSettings().messageColumn = 0;
        programSettings().messageSort = 1; // subjects descending
        MainWindow& window = openWindowOnAccountOne();
        std::vector<MailMessage>& messages = AccountTable[1].Messages;
        messages.resize(2);
        messages[0].Subject = "Alpha news";
        messages[1].Subject = "Zeta news";
        // Shown again because the two messages were added after the window opened.
        window.showAccount();
        window.selectTab(1);
        QTableView* list = window.messagePage()->listView();
        list->selectRow(0);
        settle();
        // With index 0 "Alpha news" and index 1 "Zeta news", the descending sort puts index 1 in
        // row 0, so the selected row and the message index differ.
        QCOMPARE(window.messagePage()->messageIndexForRow(0), 1);
        MessageBoxScript boxes;
        // Cancel stops the send; only the question's text is checked.
        boxes.answers = {MessageAnswer::Cancel};
        window.runCommand(kSendMailout);
        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QVERIFY2(boxes.asked[0].find("Zeta news") != std::string::npos, boxes.asked[0].c_str());
        QVERIFY(boxes.asked[0].find("Alpha news") == std::string::npos);
    }

    void drawingTheMenusLeavesTheAccountShownAlone() {
        MainWindow& window = openWindowOnAccountOne();
        const std::size_t accounts = AccountTable.size();
        CurrentAccount = 99; // no such account
        // Reads the item text of every action in menus 0 to 3 while CurrentAccount is out of
        // range. Neither this nor updateCommandStates() may move CurrentAccount or add an account
        // to AccountTable.
        for (int menu = 0; menu < 4; ++menu)
            for (QAction* item : window.menu(menu)->actions())
                (void)window.menu(menu)->itemText(item);
        window.updateCommandStates();
        QCOMPARE(CurrentAccount, 99);
        QCOMPARE(AccountTable.size(), accounts);
        QVERIFY(!window.commandAction(kSendMailout)->isEnabled());
        // Account 1 is put back before cleanup() hides and destroys the window.
        CurrentAccount = 1;
    }
};

QTEST_MAIN(WindowReentryTest)
#include "window_reentry_test.moc"
