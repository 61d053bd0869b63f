// The Messages page inside the real main window: the sample account's messages
// listed on the Messages tab, the editor opened by command 111 and a message
// deleted by command 112, and a picture of the tab.
#include "lang/language_choice.h"
#include "pages/message_editor.h"
#include "pages/message_page.h"
#include "support/scratch_folder.h"
#include "theme/themed_menu.h"
#include "ui/event_hooks.h"
#include "widget/ui/modal_helper.h"
#include "window/main_window.h"

#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <memory>

using namespace postvane;
using namespace window_test;

namespace {

// Reads column 0 of every row in the page's list model, top to bottom, so the comparisons below
// also check the order of the listed messages.
QStringList subjects(MessagePage& page) {
    QStringList shown;
    const QAbstractItemModel* model = page.listView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->data(model->index(row, 0)).toString();
    return shown;
}

} // namespace

// Each test builds its own main window on a fresh data folder, so nothing carries over from one
// test to the next.
class MessagePageWindowTest : public QObject {
    Q_OBJECT

private:
    test_support::ScratchFolder m_folder;
    // Created by showNewsletterMessages and destroyed in cleanup, so each test starts with a new
    // window.
    std::unique_ptr<MainWindow> m_window;

    // Loads the accounts and shows the window, then switches to account 1 on tab 1, which is the
    // Messages tab. The AccountTable[1] checks in the tests therefore concern the account shown
    // here.
    MessagePage& showNewsletterMessages() {
        m_window = std::make_unique<MainWindow>();
        m_window->loadAccounts();
        m_window->show();
        settle();
        // The global account index is set before showAccount is called.
        CurrentAccount = 1;
        m_window->showAccount();
        m_window->selectTab(1);
        settle();
        return *m_window->messagePage();
    }

private slots:
    void initTestCase() {
        prepareWindowTests();
    }

    void init() {
        // Points the program at the scratch folder before any window is built, so the sample
        // account's messages start unchanged in every test.
        useFreshDataFolder(m_folder.path());
    }

    void cleanup() {
        // The window is hidden before it is destroyed. resetAccountTable then runs once the window
        // is gone.
        if (m_window)
            m_window->hide();
        m_window.reset();
        resetAccountTable();
    }

    void theMessagesTabListsTheAccountsMessages() {
        MessagePage& page = showNewsletterMessages();
        QVERIFY(page.isVisible());
        // Two sample messages are expected.
        QCOMPARE(subjects(page), QStringList({"Spring price list", "Summer opening hours"}));
        QCOMPARE(page.countLabel()->text(), QString("2 message(s) in this account."));
        const QAbstractItemModel* model = page.listView()->model();
        // Column 3 holds the message state: the first message must not read "Unsent", while the
        // second one does.
        QVERIFY(model->data(model->index(0, 3)).toString() != "Unsent");
        QCOMPARE(model->data(model->index(1, 3)).toString(), QString("Unsent"));
        QCOMPARE(page.editButton()->text(), QString("&Edit"));
        QVERIFY(page.addButton()->isEnabled());
        // Opening the tab leaves the account's selected message at index 0.
        QCOMPARE(AccountTable[1].SelectedMessage, 0);

        // mkpath creates the screenshots folder if it is missing. Without it, saving the grabbed
        // picture fails and so does the check.
        QDir().mkpath(POSTVANE_BINARY_DIR "/screenshots");
        QVERIFY(m_window->grab().save(POSTVANE_BINARY_DIR "/screenshots/messages_in_window.png"));
    }

    void commandsEditAndDeleteThroughTheWindow() {
        MessagePage& page = showNewsletterMessages();
        // Selects row 1, "Summer opening hours", so that command 111 edits that message.
        page.listView()->selectRow(1);
        // The callback is registered before the command runs. The editor is modal, so the callback
        // has to fill it in and press OK while runCommand is still waiting.
        postvane::test::whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            QCOMPARE(editor->subjectEdit()->text(), QString("Summer opening hours"));
            editor->subjectEdit()->setText("Autumn opening hours");
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        m_window->runCommand(kMessageEdit);
        settle();
        // The renamed message now appears first, ahead of "Spring price list".
        QCOMPARE(subjects(page), QStringList({"Autumn opening hours", "Spring price list"}));

        // Records the message boxes the program asks. Exactly one confirmation is expected for the
        // delete.
        MessageBoxScript boxes;
        page.listView()->selectRow(0);
        m_window->runCommand(kMessageDelete);
        settle();
        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QCOMPARE(subjects(page), QStringList({"Spring price list"}));
        // The account's own message list shrinks as well, so the delete reaches the stored data
        // and not only the view.
        QCOMPARE(AccountTable[1].Messages.size(), std::size_t(1));
    }

    // With a message selected, 111 edits it; "Add message" (130) stays in the
    // Messages menu and the list's context menu, and Ctrl+N opens a new message.
    void addMessageStaysReachableWhileAMessageIsSelected() {
        MessagePage& page = showNewsletterMessages();
        page.listView()->selectRow(0);
        settle();
        QVERIFY(page.hasSelection());
        // Runs the same checks on the Messages menu (menu 1) and on the list's context menu.
        for (ThemedMenu* menu : {m_window->menu(1), m_window->menu(kMessageList)}) {
            // Each menu is shown and events are processed before its actions are read, and it is
            // hidden again afterwards.
            menu->popup(QPoint(0, 0));
            settle();
            QAction* add = menu->action(kMessageAdd);
            QVERIFY(add != nullptr);
            QVERIFY(add->isVisible());
            QVERIFY(add->isEnabled());
            QCOMPARE(add->text(), QString("&Add message..."));
            QCOMPARE(menu->action(kMessageEdit)->text(), QString("&Edit message..."));
            menu->hide();
            settle();
        }
        // A running mailout disables it with the other message commands.
        m_window->setMailoutRunning(true);
        QVERIFY(!m_window->commandAction(kMessageAdd)->isEnabled());
        m_window->setMailoutRunning(false);
        QVERIFY(m_window->commandAction(kMessageAdd)->isEnabled());
        postvane::test::whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            QCOMPARE(editor->subjectEdit()->text(), QString());
            editor->subjectEdit()->setText("Winter closing days");
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        // Ctrl+N goes to the list while a message is selected. The editor must open with an empty
        // subject, which shows it is adding a message rather than editing the selected one.
        QTest::keyClick(page.listView(), Qt::Key_N, Qt::ControlModifier);
        settle();
        // Adding to the two sample messages gives three.
        QCOMPARE(AccountTable[1].Messages.size(), std::size_t(3));
        QVERIFY(subjects(page).contains("Winter closing days"));

        // Without a selection 111 itself reads "Add message": no second such item.
        page.listView()->clearSelection();
        settle();
        ThemedMenu* messages = m_window->menu(1);
        messages->popup(QPoint(0, 0));
        settle();
        QVERIFY(!messages->action(kMessageAdd)->isVisible());
        QCOMPARE(messages->action(kMessageEdit)->text(), QString("&Add message..."));
        messages->hide();
        settle();
    }
};

QTEST_MAIN(MessagePageWindowTest)
#include "message_page_window_test.moc"
