// The custom headers dialog driven through its real widgets: the account's
// headers shown as "Name: value", values holding colons accepted, refused lines
// shown with their reason while the dialog stays open, and an account with more
// than ten headers keeping the rest - through the accounts file as well.
#include "pages/custom_headers_dialog.h"

#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/header_lines.h"
#include "proplist/property_list.h"

#include "../ui/modal_helper.h"
#include "../ui/property_list_keys.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace postvane;
using postvane::test::openEditorByKeys;
using postvane::test::whenModalAppears;

namespace {

// Builds an account with count headers, X-H1 to X-Hn, whose values are "value 1" to "value n", in
// that order.
Account accountWithHeaders(int count) {
    Account account;
    account.Name = "Spring campaign";
    for (int i = 1; i <= count; ++i)
        account.Headers.push_back({"X-H" + std::to_string(i), "value " + std::to_string(i)});
    return account;
}

// Formats each header with formatHeaderLine, so results compare as "Name: value" strings.
std::vector<std::string> linesOf(const std::vector<CustomHeader>& headers) {
    std::vector<std::string> lines;
    for (const CustomHeader& header : headers)
        lines.push_back(formatHeaderLine(header));
    return lines;
}

PropertyList* headersList(QDialog* dialog) {
    return dialog->findChild<PropertyList*>("headersList");
}

// Requests only the value text of one item into a zeroed 2048-byte buffer; an item with no text
// comes back as an empty string. The tests number the items from 1.
std::string itemText(PropertyList* list, int item) {
    char value[2048] = {};
    PropertyItem request;
    request.mask = PRPF_VALUE;
    request.typeData.text = value;
    request.typeData.textLength = std::uint32_t(sizeof value);
    list->getItem(item, &request);
    return value;
}

// Opens the item's editor by keys, selects all with Ctrl+A, then deletes the text or types over
// it. Return commits the line, and editedItem() being 0 confirms the editor closed.
void typeLine(PropertyList* list, int item, const QString& text) {
    openEditorByKeys(list, item);
    QLineEdit* editor = list->editors().textEditor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(list->editedItem(), 0);
}

// Finds a button by its object name and clicks it.
void click(QDialog* dialog, const char* button) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
}

// Returns the whole file, or empty bytes when it cannot be opened.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CustomHeadersDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Ten lines are always listed even though only three headers exist. Item 1 is selected, the
    // divider sits between 115 pixels and half the width, item 4 is empty, and the note stays
    // hidden because nothing is left over.
    void showsTheHeadersAsLines() {
        Account account = accountWithHeaders(3);
        // The value holds colons and angle brackets, and must come back unchanged in its line.
        account.Headers[1] = {"List-Unsubscribe", "<https://example.org/u?id=7>"};
        // Set inside the handler so the test fails if the handler never ran, instead of passing
        // without any checks.
        bool checked = false;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Custom Header Fields"));
            PropertyList* list = headersList(dialog);
            QCOMPARE(list->count(), 10);
            QCOMPARE(list->selection(), 1);
            QVERIFY(list->divider() >= 115);
            QVERIFY(list->divider() <= list->width() / 2);
            QCOMPARE(itemText(list, 1), std::string("X-H1: value 1"));
            QCOMPARE(itemText(list, 2),
                     std::string("List-Unsubscribe: <https://example.org/u?id=7>"));
            QCOMPARE(itemText(list, 4), std::string());
            QVERIFY(!dialog->findChild<QLabel*>("headersNote")->isVisible());
            checked = true;
            click(dialog, "cancelButton");
        });
        QVERIFY(!runCustomHeadersDialog(nullptr, account));
        QVERIFY(checked);
    }

    // Surrounding spaces are trimmed from name and value. Only the first colon splits the line, so
    // "12:30" stays whole. Clearing item 2 drops X-H2, leaving X-Link, X-H3, X-Sent in item order.
    void okTakesValuesWithColonsAndDropsClearedLines() {
        Account account = accountWithHeaders(3);
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            PropertyList* list = headersList(dialog);
            typeLine(list, 1, "  X-Link :  <https://example.org/u?id=7>  ");
            typeLine(list, 2, "");
            typeLine(list, 4, "X-Sent: 12:30");
            click(dialog, "okButton");
        });
        QVERIFY(runCustomHeadersDialog(nullptr, account));
        QCOMPARE(linesOf(account.Headers),
                 (std::vector<std::string>{"X-Link: <https://example.org/u?id=7>",
                                           "X-H3: value 3", "X-Sent: 12:30"}));
    }

    void refusedLinesAreShownAndTheDialogStaysOpen() {
        Account account = accountWithHeaders(2);
        bool stayedOpen = false;
        QString shown;
        int selected = 0;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            PropertyList* list = headersList(dialog);
            // Item 3 is valid. Items 4 to 8 each break a rule, and the error text must name each
            // of them ("#04" to "#08") with all five problem texts.
            typeLine(list, 3, "X-Good: fine");
            typeLine(list, 4, "no colon here");
            typeLine(list, 5, ": nothing before");
            typeLine(list, 6, "X Bad Name: value");
            typeLine(list, 7, "X-Nothing-After:");
            typeLine(list, 8, "Subject: a second one");
            click(dialog, "okButton");
            // Read straight after OK: with refused lines the dialog is still visible, and the
            // selection has moved to the first refused item, 4.
            stayedOpen = dialog->isVisible();
            auto* errors = dialog->findChild<QPlainTextEdit*>("headersErrors");
            shown = errors->isVisible() ? errors->toPlainText() : QString();
            selected = list->selection();
            // A picture of the error state is saved under the build folder for inspection.
            QDir().mkpath(POSTVANE_BINARY_DIR "/screenshots");
            dialog->grab().save(POSTVANE_BINARY_DIR "/screenshots/custom_headers_errors.png");
            // Mended, the lines are taken.
            typeLine(list, 4, "X-Mended: yes");
            // Clearing items 5 to 8 leaves only acceptable lines, so the second OK closes the
            // dialog.
            for (int item = 5; item <= 8; ++item)
                typeLine(list, item, "");
            click(dialog, "okButton");
        });
        QVERIFY(runCustomHeadersDialog(nullptr, account));
        QVERIFY(stayedOpen);
        QCOMPARE(selected, 4);
        for (const char* part : {"#04", "#05", "#06", "#07", "#08"})
            QVERIFY2(shown.contains(part), qPrintable(shown));
        QVERIFY(!shown.contains("#03"));
        for (HeaderLineProblem problem :
             {HeaderLineProblem::NoColon, HeaderLineProblem::EmptyName, HeaderLineProblem::BadName,
              HeaderLineProblem::EmptyValue, HeaderLineProblem::Reserved})
            QVERIFY(shown.contains(QString::fromStdString(headerProblemText(problem))));
        // The untouched X-H1 and X-H2 come first, then the new lines in item order.
        QCOMPARE(linesOf(account.Headers),
                 (std::vector<std::string>{"X-H1: value 1", "X-H2: value 2", "X-Good: fine",
                                           "X-Mended: yes"}));
    }

    // Edits and a cleared line made before Cancel leave the headers exactly as before.
    void cancelAfterChangesKeepsEverything() {
        Account account = accountWithHeaders(4);
        const std::vector<std::string> before = linesOf(account.Headers);
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            PropertyList* list = headersList(dialog);
            typeLine(list, 1, "X-Other: changed");
            typeLine(list, 2, "");
            click(dialog, "cancelButton");
        });
        QVERIFY(!runCustomHeadersDialog(nullptr, account));
        QCOMPARE(linesOf(account.Headers), before);
    }

    void twelveHeadersSurviveTheDialogAndTheAccountsFile() {
        QTemporaryDir folder;
        const std::string path = (folder.path() + "/postvane.dat").toStdString();
        // Index 0 gets an empty account, and the twelve-header account sits at index 1. Saving and
        // loading first keeps the file's bytes as a reference.
        AccountTable.clear();
        AccountTable.emplace_back();
        AccountTable.push_back(accountWithHeaders(12));
        QCOMPARE(int(saveAccounts(path)), int(SaveOutcome::Written));
        const QByteArray original = readBytes(QString::fromStdString(path));
        QVERIFY(loadAccounts(path, {}));
        QCOMPARE(int(AccountTable.size()), 2);
        const std::vector<std::string> twelve = linesOf(AccountTable[1].Headers);
        QCOMPARE(int(twelve.size()), 12);

        // Twelve headers fill ten lines, so two are kept out of view. The note has to report that
        // count of two.
        QString note;
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            auto* label = dialog->findChild<QLabel*>("headersNote");
            note = label->isVisible() ? label->text() : QString();
            // Item 10 shows the tenth header; the eleventh and twelfth are not listed.
            QCOMPARE(itemText(headersList(dialog), 10), std::string("X-H10: value 10"));
            click(dialog, "cancelButton");
        });
        QVERIFY(!runCustomHeadersDialog(nullptr, AccountTable[1]));
        QVERIFY2(note.contains(" 2 "), qPrintable(note));
        QCOMPARE(linesOf(AccountTable[1].Headers), twelve);

        // OK without edits keeps all twelve headers, and saving again writes a file byte for byte
        // like the first.
        whenModalAppears<QDialog>([&](QDialog* dialog) { click(dialog, "okButton"); });
        QVERIFY(runCustomHeadersDialog(nullptr, AccountTable[1]));
        QCOMPARE(linesOf(AccountTable[1].Headers), twelve);
        QCOMPARE(int(saveAccounts(path)), int(SaveOutcome::Written));
        QCOMPARE(readBytes(QString::fromStdString(path)), original);
        QVERIFY(loadAccounts(path, {}));
        QCOMPARE(linesOf(AccountTable[1].Headers), twelve);

        // OK after changing a shown line replaces only that line.
        whenModalAppears<QDialog>([&](QDialog* dialog) {
            // Item 10 is twelve[9], because the items count from 1.
            typeLine(headersList(dialog), 10, "X-Tenth: new");
            click(dialog, "okButton");
        });
        QVERIFY(runCustomHeadersDialog(nullptr, AccountTable[1]));
        std::vector<std::string> changed = twelve;
        changed[9] = "X-Tenth: new";
        QCOMPARE(linesOf(AccountTable[1].Headers), changed);
        // Empties the shared account table so later tests do not see these accounts.
        AccountTable.clear();
    }
};

QTEST_MAIN(CustomHeadersDialogTest)
#include "custom_headers_dialog_test.moc"
