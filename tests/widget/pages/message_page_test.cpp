// The Messages page driven through its real widgets: the rows it shows, the
// header sort, the buttons and SelectedMessage, the editor it opens and the
// delete question.
#include "pages/message_page.h"

#include "pages/message_editor.h"
#include "pages_test_support.h"
#include "widget/ui/modal_helper.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdlib>

using namespace postvane;
using postvane::test::makeMessage;
using postvane::test::PagesFixture;
using postvane::test::sentAt;
using postvane::test::whenModalAppears;

namespace {

// Reads the display text through the list view's model, so row numbers here are the rows as shown
// after sorting, not indexes into the account's message vector.
QString cell(const MessagePage& page, int row, int column) {
    const QAbstractItemModel* model = page.listView()->model();
    return model->data(model->index(row, column)).toString();
}

// Collects column 0 of every shown row in display order; the sort tests compare these lists
// against the expected order.
QStringList subjects(const MessagePage& page) {
    QStringList shown;
    for (int row = 0; row < page.listView()->model()->rowCount(); ++row)
        shown << cell(page, row, 0);
    return shown;
}

// Clicks the centre of a header section: sectionViewportPosition gives its left edge after any
// scrolling, plus half its size, at half the header height. A real click runs the page's own
// header handling, including saving the sort to the settings.
void clickHeader(MessagePage& page, int column) {
    QHeaderView* header = page.listView()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Gives the first selected display row, or -1 when nothing is selected.
int selectedRow(const MessagePage& page) {
    const QModelIndexList rows = page.listView()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

// Every test slot gets a fresh fixture and a fresh shown page from init, and cleanup destroys
// both, so messages, selection and recorded boxes never carry over between tests.
class MessagePageTest : public QObject {
    Q_OBJECT

private:
    // Holds the account table, the message boxes the page raised and the answer those boxes
    // return.
    std::unique_ptr<PagesFixture> m_data;
    std::unique_ptr<MessagePage> m_page;

    // Three messages: "Beta" (unsent), "" (sent later), "Alpha" (sent earlier,
    // with an attachment that does not exist).
    void fillMessages() {
        // 1536 bytes of body is what should show as "1.5 KB" (1536 / 1024 = 1.5). No LastSent is
        // set, so this one stays unsent.
        MailMessage beta = makeMessage("Beta", std::string(1536, 'b'));
        MailMessage untitled = makeMessage("", "short");
        // Sent later than "Alpha", so in a Last Sent sort it comes after it.
        untitled.LastSent = sentAt(2024, 7, 1, 10, 5);
        MailMessage alpha = makeMessage("Alpha", std::string(10, 'a'));
        // The attachment path is never created, so it adds nothing to the size but still counts as
        // one file.
        alpha.Attachments = m_data->path("missing.pdf");
        alpha.LastSent = sentAt(2023, 1, 2, 3, 4);
        // The vector order gives the indexes the tests rely on: "Beta" 0, the untitled message 1,
        // "Alpha" 2.
        m_data->account().Messages = {beta, untitled, alpha};
    }

private slots:
    // TZ is set and tzset called before anything formats a time, so the summer check converts
    // 10:05 UTC to 12:05 on any machine. Waiting for the window to be exposed lets geometry and
    // synthetic clicks act on a laid-out page.
    void init() {
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        m_data = std::make_unique<PagesFixture>();
        m_page = std::make_unique<MessagePage>();
        m_page->resize(600, 300);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    // The page is released before the fixture, the reverse of the order init made them.
    void cleanup() {
        m_page.reset();
        m_data.reset();
    }

    void anEmptyAccountShowsNoRowsAndOffersToAdd() {
        m_page->reloadView();
        QCOMPARE(m_page->listView()->model()->rowCount(), 0);
        QCOMPARE(m_page->countLabel()->text(), QString("0 message(s) in this account."));
        QCOMPARE(m_page->addButton()->text(), QString("&Add"));
        QVERIFY(m_page->addButton()->isEnabled());
        QCOMPARE(m_page->editButton()->text(), QString("&Edit"));
        QVERIFY(!m_page->editButton()->isEnabled());
        QVERIFY(!m_page->deleteButton()->isEnabled());
        // With no rows there is nothing to remember, so the account's selection is -1.
        QCOMPARE(m_data->account().SelectedMessage, -1);
        QCOMPARE(m_page->listView()->model()->headerData(3, Qt::Horizontal).toString(),
                 QString("Last Sent"));
    }

    void rowsShowTheMessageTexts() {
        fillMessages();
        m_page->reloadView();
        QCOMPARE(m_page->countLabel()->text(), QString("3 message(s) in this account."));
        // Sorted by subject: "(No Subject)" < "Alpha" < "Beta".
        QCOMPARE(subjects(*m_page), QStringList({"(No Subject)", "Alpha", "Beta"}));
        QCOMPARE(cell(*m_page, 0, 1), QString("5 bytes"));
        QCOMPARE(cell(*m_page, 1, 1), QString("10 bytes")); // the missing file counts 0
        // The 1536-byte body shown in kilobytes.
        QCOMPARE(cell(*m_page, 2, 1), QString("1.5 KB"));
        // The Files column shows "None" for no attachments and the count otherwise.
        QCOMPARE(cell(*m_page, 0, 2), QString("None"));
        QCOMPARE(cell(*m_page, 1, 2), QString("1"));
        QCOMPARE(cell(*m_page, 2, 3), QString("Unsent"));
        // 10:05 UTC is 12:05 in summer in central Europe, shown in the platform format.
        const QLocale locale = QLocale::system();
        // The expected text is built from the system locale's short formats, so only the hour
        // shift depends on the test's time zone.
        QCOMPARE(cell(*m_page, 0, 3), locale.toString(QDate(2024, 7, 1), QLocale::ShortFormat) +
                                          " " +
                                          locale.toString(QTime(12, 5), QLocale::ShortFormat));
        // Maps display rows back to vector indexes: row 0 is the untitled message (index 1), row 2
        // is "Beta" (index 0), and row 3 is past the end, giving -1.
        QCOMPARE(m_page->messageIndexForRow(0), 1);
        QCOMPARE(m_page->messageIndexForRow(2), 0);
        QCOMPARE(m_page->messageIndexForRow(3), -1);
        // Row 0 is selected when nothing was remembered.
        QCOMPARE(selectedRow(*m_page), 0);
        // SelectedMessage holds the display row, not the message index.
        QCOMPARE(m_data->account().SelectedMessage, 0);
        QVERIFY(m_page->addButton()->isEnabled());
        QVERIFY(m_page->editButton()->isEnabled());
        QVERIFY(m_page->deleteButton()->isEnabled());
    }

    void columnWidthsFollowTheListWidth() {
        fillMessages();
        m_page->reloadView();
        QTableView* list = m_page->listView();
        // Size, Files and Last Sent keep at least 75, 40 and 120 pixels and widen to
        // their titles and texts; the subject takes the rest.
        QCOMPARE(list->columnWidth(1), 75);
        QVERIFY(list->columnWidth(2) >= 40);
        QVERIFY(list->columnWidth(2) > list->fontMetrics().horizontalAdvance("Files"));
        QVERIFY(list->columnWidth(3) >= 120);
        // A fifth column at a fixed 130 pixels.
        QCOMPARE(list->columnWidth(4), 130);
        const int fixed = list->columnWidth(1) + list->columnWidth(2) + list->columnWidth(3) +
                          list->columnWidth(4);
        // The subject column takes what the other four leave. With their minimums, 75 + 40 + 120 +
        // 130 = 365, a 580-pixel viewport would leave 215.
        QCOMPARE(list->columnWidth(0), list->viewport()->width() - fixed);
        m_page->resize(800, 300);
        // QTRY waits for the relayout after the resize. The same fixed sum must still hold, so
        // only the subject column may change.
        QTRY_COMPARE(list->columnWidth(0), list->viewport()->width() - fixed);
        // A cut text shows whole as the cell's tooltip.
        const QModelIndex lastSent = list->model()->index(0, 3);
        // The tooltip returns the same text as the display role, so a cut cell can still be read
        // whole.
        QCOMPARE(list->model()->data(lastSent, Qt::ToolTipRole), list->model()->data(lastSent));
    }

    void headerClicksSortAndAreRemembered() {
        fillMessages();
        m_page->reloadView();
        // The first click on a new column sorts ascending.
        clickHeader(*m_page, 1); // Size ascending: body lengths 5, 10, 1536
        QCOMPARE(subjects(*m_page), QStringList({"(No Subject)", "Alpha", "Beta"}));
        clickHeader(*m_page, 1); // Size descending
        QCOMPARE(subjects(*m_page), QStringList({"Beta", "Alpha", "(No Subject)"}));
        // The settings record the column and the order, 1 for descending here and 0 for ascending
        // further down.
        QCOMPARE(int(programSettings().messageColumn), 1);
        QCOMPARE(int(programSettings().messageSort), 1);
        // A message that was never sent sorts before any send time.
        clickHeader(*m_page, 3); // Last Sent ascending: never sent first
        QCOMPARE(subjects(*m_page), QStringList({"Beta", "Alpha", "(No Subject)"}));
        clickHeader(*m_page, 3);
        QCOMPARE(subjects(*m_page), QStringList({"(No Subject)", "Alpha", "Beta"}));
        clickHeader(*m_page, 2); // Files ascending
        // "Alpha", with its one file, sorts after the two messages that have none.
        QCOMPARE(subjects(*m_page), QStringList({"Beta", "(No Subject)", "Alpha"}));
        QCOMPARE(int(programSettings().messageColumn), 2);
        QCOMPARE(int(programSettings().messageSort), 0);
        QCOMPARE(m_page->listView()->horizontalHeader()->sortIndicatorSection(), 2);
        // A reload keeps the sort.
        m_page->reloadView();
        QCOMPARE(subjects(*m_page), QStringList({"Beta", "(No Subject)", "Alpha"}));
    }

    void theSelectionStaysOnItsRowNumberWhenSorted() {
        fillMessages();
        m_page->reloadView();
        // Clicks the centre of display row 2, which is "Beta" under the default subject sort.
        QTest::mouseClick(m_page->listView()->viewport(), Qt::LeftButton, {},
                          m_page->listView()->visualRect(m_page->listView()->model()->index(2, 0))
                              .center());
        QCOMPARE(m_data->account().SelectedMessage, 2);
        QCOMPARE(m_page->messageIndexForRow(2), 0); // "Beta"
        // Subject is already sorted ascending, so this click reverses it to "Beta", "Alpha", "(No
        // Subject)".
        clickHeader(*m_page, 0);                   // subject descending: Beta first
        // The selection keeps its row number, so it now rests on a different message.
        QCOMPARE(selectedRow(*m_page), 2);
        QCOMPARE(m_data->account().SelectedMessage, 2);
        QCOMPARE(m_page->messageIndexForRow(2), 1); // now the untitled message
    }

    void reloadKeepsTheRememberedRowOrTheAccountsOwn() {
        fillMessages();
        m_data->account().SelectedMessage = 1;
        // On the first showing, the account's stored SelectedMessage picks the row.
        m_page->reloadView(); // first showing of the account: its own selection
        QCOMPARE(selectedRow(*m_page), 1);
        // A row chosen on the page is kept by the next reload.
        m_page->listView()->selectRow(2);
        m_page->reloadView();
        QCOMPARE(selectedRow(*m_page), 2);
        // A row past the end after a delete elsewhere: the last row.
        m_data->account().Messages.pop_back();
        m_page->reloadView();
        QCOMPARE(selectedRow(*m_page), 1);
        // Another account shown: that account's remembered row.
        AccountTable.push_back(Account{});
        AccountTable[2].Messages = m_data->account().Messages;
        AccountTable[2].SelectedMessage = 0;
        // Switching CurrentAccount makes the reload use that account's own stored row instead of
        // the row the page remembered.
        CurrentAccount = 2;
        m_page->reloadView();
        QCOMPARE(selectedRow(*m_page), 0);
        // Showing another account does not write into the account that was left.
        QCOMPARE(AccountTable[1].SelectedMessage, 1); // left as it was
    }

    void clearingTheSelectionOffersToAdd() {
        fillMessages();
        m_page->reloadView();
        // Clearing the selection disables Edit and Delete and resets SelectedMessage to -1, while
        // Add stays enabled.
        m_page->listView()->clearSelection();
        QVERIFY(m_page->addButton()->isEnabled());
        QVERIFY(!m_page->editButton()->isEnabled());
        QVERIFY(!m_page->deleteButton()->isEnabled());
        QCOMPARE(m_data->account().SelectedMessage, -1);
        QVERIFY(!m_page->hasSelection());
    }

    void deleteAsksAndRemovesTheRowsMessage() {
        fillMessages();
        m_page->reloadView();
        m_page->listView()->selectRow(1); // "Alpha", index 2
        // The fixture answers the question box with Cancel. The box is still recorded, but no
        // message is removed.
        m_data->answer = MessageAnswer::Cancel;
        QTest::mouseClick(m_page->deleteButton(), Qt::LeftButton);
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QCOMPARE(m_data->boxes[0].text,
                 std::string("This will permanently delete the selected message. Continue?"));
        QCOMPARE(m_data->boxes[0].buttons, MessageButtons::OkCancel);
        QCOMPARE(m_data->boxes[0].icon, MessageIcon::Question);
        QCOMPARE(m_data->account().Messages.size(), std::size_t(3));

        m_data->answer = MessageAnswer::Ok;
        // The spy is made after the cancelled attempt, so it counts only the confirmed delete.
        QSignalSpy changed(m_page.get(), &MessagePage::messagesChanged);
        QTest::mouseClick(m_page->deleteButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_data->account().Messages.size(), std::size_t(2));
        // "Alpha" is gone and the two remaining rows are still sorted by subject.
        QCOMPARE(subjects(*m_page), QStringList({"(No Subject)", "Beta"}));
        QCOMPARE(m_page->countLabel()->text(), QString("2 message(s) in this account."));
    }

    void disabledEditingIgnoresTheCommands() {
        fillMessages();
        m_page->reloadView();
        m_page->setEditingEnabled(false);
        for (const QPushButton* button :
             {m_page->addButton(), m_page->editButton(), m_page->deleteButton()})
            QVERIFY(!button->isEnabled());
        // Calling the slots directly skips the disabled buttons, so each method must check the
        // flag itself. No box is raised and no editor opens.
        m_page->deleteMessage();
        m_page->editMessage(); // would wait for the editor if it opened
        m_page->addMessage();
        QVERIFY(m_data->boxes.empty());
        QCOMPARE(m_data->account().Messages.size(), std::size_t(3));
        // With a row still selected, enabling turns all three buttons back on.
        m_page->setEditingEnabled(true);
        for (const QPushButton* button :
             {m_page->addButton(), m_page->editButton(), m_page->deleteButton()})
            QVERIFY(button->isEnabled());
    }

    void doubleClickEditsTheRowsMessage() {
        fillMessages();
        m_page->reloadView();
        const QRect alphaRow =
            m_page->listView()->visualRect(m_page->listView()->model()->index(1, 0));
        // Shared with the action, which outlives the test if the editor never opens.
        const auto shownSubject = std::make_shared<QString>("(editor not opened)");
        // Runs when the editor shows as a modal: it records the prefilled subject, replaces it and
        // accepts with OK.
        whenModalAppears<MessageEditor>([shownSubject](MessageEditor* editor) {
            *shownSubject = editor->subjectEdit()->text();
            editor->subjectEdit()->setText("Aardvark");
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        QSignalSpy changed(m_page.get(), &MessagePage::messagesChanged);
        // A double click is a click followed by the double-click event.
        QTest::mouseClick(m_page->listView()->viewport(), Qt::LeftButton, {}, alphaRow.center());
        QTest::mouseDClick(m_page->listView()->viewport(), Qt::LeftButton, {}, alphaRow.center());
        // The editor opened with row 1's message, "Alpha".
        QCOMPARE(*shownSubject, QString("Alpha"));
        QCOMPARE(changed.count(), 1);
        // The edit is written back in place at index 2; no message is added.
        QCOMPARE(m_data->account().Messages[2].Subject.view(), std::string_view("Aardvark"));
        // "Aardvark" sorts after "(No Subject)" because '(' comes before 'A'.
        QCOMPARE(subjects(*m_page), QStringList({"(No Subject)", "Aardvark", "Beta"}));
    }

    void emptySpaceKeepsTheSelectionAndADoubleClickThereAddsAMessage() {
        fillMessages();
        // The taller page leaves empty space below the three rows.
        m_page->resize(600, 400);
        m_page->show();
        m_page->reloadView();
        QTableView* list = m_page->listView();
        list->selectRow(1);
        // A point in column 0, 5 pixels above the bottom of the viewport.
        const QPoint below(20, list->viewport()->height() - 5);
        // Guards the premise: the point must lie below the last row.
        QVERIFY(!list->indexAt(below).isValid());
        // A click on empty space keeps the selection instead of clearing it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(selectedRow(*m_page), 1);
        whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            QCOMPARE(editor->subjectEdit()->text(), QString()); // a new message, not row 1
            QTest::keyClicks(editor->subjectEdit(), "Added below");
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        // A double click on empty space opens the editor for a new message, not for the selected
        // row.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(m_data->account().Messages.size(), std::size_t(4));
        // The new message is appended at index 3 and its row is selected.
        QCOMPARE(m_page->messageIndexForRow(selectedRow(*m_page)), 3);
    }

    void theAddButtonWritesANewMessageWhateverIsSelected() {
        // Runs once with no selection and once with row 1 selected. fillMessages replaces the
        // vector, so each pass starts from three messages.
        for (const int selected : {-1, 1}) {
            fillMessages();
            m_page->reloadView();
            if (selected < 0)
                m_page->listView()->clearSelection();
            else
                m_page->listView()->selectRow(selected);
            whenModalAppears<MessageEditor>([](MessageEditor* editor) {
                QCOMPARE(editor->subjectEdit()->text(), QString()); // never the selected one
                QTest::keyClicks(editor->subjectEdit(), "Zebra news");
                QTest::mouseClick(editor->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(m_page->addButton(), Qt::LeftButton);
            QCOMPARE(m_data->account().Messages.size(), std::size_t(4));
            QCOMPARE(m_data->account().Messages[3].Subject.view(), std::string_view("Zebra news"));
            // "Zebra news" sorts last by subject, so it lands on display row 3.
            QCOMPARE(subjects(*m_page).last(), QString("Zebra news"));
            QCOMPARE(cell(*m_page, 3, 3), QString("Unsent"));
            // The new message is selected: Send is about it now.
            QCOMPARE(selectedRow(*m_page), 3);
            QCOMPARE(m_page->messageIndexForRow(selectedRow(*m_page)), 3);
        }
    }

    void theEditButtonOpensTheSelectedMessage() {
        fillMessages();
        m_page->reloadView();
        m_page->listView()->selectRow(1); // "Alpha", index 2
        const auto shownSubject = std::make_shared<QString>("(editor not opened)");
        whenModalAppears<MessageEditor>([shownSubject](MessageEditor* editor) {
            *shownSubject = editor->subjectEdit()->text();
            // Escape closes the editor without saving, so the message count stays at 3.
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        QTest::mouseClick(m_page->editButton(), Qt::LeftButton);
        QCOMPARE(*shownSubject, QString("Alpha"));
        QCOMPARE(m_data->account().Messages.size(), std::size_t(3));
    }

    // The buttons keep their whole captions side by side, or on rows of their
    // own where the page is too narrow, never over each other or the list.
    void theButtonsShowTheirWholeCaptionsAtEveryWidth() {
        fillMessages();
        m_page->reloadView();
        const QList<QPushButton*> buttons = {m_page->addButton(), m_page->editButton(),
                                             m_page->deleteButton()};
        // The same layout rules are checked from a comfortable width down to one far narrower than
        // a single row of buttons.
        for (const int width : {600, 320, 257, 200, 120}) {
            m_page->resize(width, 300);
            const QString at = QString("width %1").arg(width);
            for (QPushButton* button : buttons) {
                const QRect place = button->geometry();
                QVERIFY2(QRect(QPoint(0, 0), m_page->size()).contains(place), qPrintable(at));
                // A button at least as wide as its size hint shows its whole caption.
                QVERIFY2(button->sizeHint().width() <= place.width(), qPrintable(at));
                QVERIFY2(!place.intersects(m_page->listView()->geometry()), qPrintable(at));
                QVERIFY2(!place.intersects(m_page->countLabel()->geometry()), qPrintable(at));
                for (QPushButton* other : buttons)
                    QVERIFY2(other == button || !place.intersects(other->geometry()),
                             qPrintable(at));
            }
            // Read left to right, top to bottom, they keep their order.
            const auto before = [](const QRect& first, const QRect& second) {
                // A button comes first if it sits higher, or on the same row and wholly to the
                // left.
                return first.top() < second.top() ||
                       (first.top() == second.top() && first.right() < second.left());
            };
            QVERIFY2(before(buttons[0]->geometry(), buttons[1]->geometry()), qPrintable(at));
            QVERIFY2(before(buttons[1]->geometry(), buttons[2]->geometry()), qPrintable(at));
        }
        m_page->resize(600, 300);
        // At 600 pixels the Delete button sits in the page's bottom-right corner; right() is width
        // − 1 because QRect edges are inclusive.
        QCOMPARE(m_page->deleteButton()->geometry().right(), m_page->width() - 1);
        QCOMPARE(m_page->deleteButton()->geometry().bottom(), m_page->height() - 1);
        // The Add button is 100 pixels wide unless its caption needs more.
        QCOMPARE(m_page->addButton()->width(),
                 std::max(100, m_page->addButton()->sizeHint().width()));
    }

    void cancelInTheEditorChangesNothing() {
        fillMessages();
        m_page->reloadView();
        whenModalAppears<MessageEditor>([](MessageEditor* editor) {
            editor->subjectEdit()->setText("Changed");
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        QSignalSpy changed(m_page.get(), &MessagePage::messagesChanged);
        // Return on the list opens the editor for the selected row 0, the untitled message at
        // index 1.
        QTest::keyClick(m_page->listView(), Qt::Key_Return);
        QCOMPARE(changed.count(), 0);
        // After Escape the untitled message's subject is still empty.
        QCOMPARE(m_data->account().Messages[1].Subject.view(), std::string_view(""));
    }

    void rightClickAsksForTheContextMenu() {
        fillMessages();
        m_page->reloadView();
        QSignalSpy asked(m_page.get(), &MessagePage::contextMenuRequested);
        const QPoint at = m_page->listView()->visualRect(m_page->listView()->model()->index(2, 0))
                              .center();
        // The event carries both the viewport position and the global position and goes straight
        // to the viewport, as a right click would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                m_page->listView()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(m_page->listView()->viewport(), &event);
        QCOMPARE(asked.count(), 1);
        // The signal carries the global position, ready for placing a popup menu.
        QCOMPARE(asked[0][0].toPoint(), m_page->listView()->viewport()->mapToGlobal(at));
    }

    void aLongListIsBuiltBehindTheProgressPopup() {
        std::vector<MailMessage> many;
        // Adding 10000 gives five-digit numbers, so the subject sort matches numeric order and the
        // last row is "Message 11499".
        for (int index = 0; index < 1500; ++index)
            many.push_back(makeMessage("Message " + std::to_string(10000 + index), "body"));
        m_data->account().Messages = many;
        m_page->reloadView();
        QCOMPARE(m_page->listView()->model()->rowCount(), 1500);
        QCOMPARE(cell(*m_page, 1499, 0), QString("Message 11499"));
        // After the reload the page is enabled again.
        QVERIFY(m_page->isEnabled()); // the popup gave its owner back
    }
};

// QTEST_MAIN provides main and runs each private slot between init and cleanup. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MessagePageTest)
#include "message_page_test.moc"
