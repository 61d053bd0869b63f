/*
 * Drives the input box in two ways. inputBox() shows it modally and returns the text as a UTF-8
 * std::string, and InputBox is also built directly to check its title and layout. Each modal case
 * hands a lambda to runInputBox, which acts on the shown box with keystrokes or clicks. Accepting
 * returns the edit's text, and every way of cancelling returns empty. The maximum length is
 * counted in UTF-8 bytes, both while typing and when cutting the initial text.
 */
#include "ui/dialog_units.h"
#include "ui/input_box.h"

#include "modal_helper.h"
#include "typing_helper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace postvane;
using postvane::test::whenModalAppears;

class InputBoxTest : public QObject {
    Q_OBJECT

private:
    // Shows the input box through inputBox() and lets `drive` act on it.
    static std::string runInputBox(std::function<void(InputBox*)> drive, int maximumLength = 0,
                                   std::string_view initialText = "") {
        whenModalAppears<QDialog>([drive](QDialog* dialog) {
            // The cast also confirms that inputBox() shows an InputBox and not some other dialog
            // type.
            auto* box = dynamic_cast<InputBox*>(dialog);
            QVERIFY(box != nullptr);
            drive(box);
            if (box->isVisible()) // a failed check inside `drive` must not hang the test
                box->reject();
        });
        // The cases that pass a maximumLength of 0 get the full address back, so zero means no
        // limit.
        return inputBox(nullptr, "Enter the address", "Add Address", initialText, maximumLength);
    }

private slots:
    void returnsTheTypedText() {
        const std::string text = runInputBox([](InputBox* box) {
            QTest::keyClicks(box->edit(), "ann@example.org");
            QTest::keyClick(box->edit(), Qt::Key_Return);
        });
        QCOMPARE(text, std::string("ann@example.org"));
    }

    void replacesTheSelectedInitialText() {
        const std::string text = runInputBox(
            [](InputBox* box) {
                // The initial text arrives selected with focus in the edit, so typing replaces it
                // instead of appending to it.
                QCOMPARE(box->focusWidget(), box->edit());
                QCOMPARE(box->edit()->text(), QString("old@example.org"));
                QTest::keyClicks(box->edit(), "new@example.org");
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            },
            0, "old@example.org");
        QCOMPARE(text, std::string("new@example.org"));
    }

    void cutsToTheMaximumLength() {
        const std::string typed = runInputBox(
            [](InputBox* box) {
                // Typing stops at five characters. An initial text longer than the limit is cut as
                // well, so abcdefgh becomes abc at a limit of 3.
                QTest::keyClicks(box->edit(), "abcdefgh");
                QCOMPARE(box->edit()->text(), QString("abcde"));
                QTest::keyClick(box->edit(), Qt::Key_Return);
            },
            5);
        QCOMPARE(typed, std::string("abcde"));
        const std::string initial = runInputBox(
            [](InputBox* box) { QTest::keyClick(box->edit(), Qt::Key_Return); }, 3, "abcdefgh");
        QCOMPARE(initial, std::string("abc"));
        // The limit counts UTF-8 bytes: typing stops before a character would not fit.
        const std::string accented = runInputBox(
            [](InputBox* box) {
                // Three characters of two bytes each, under a limit of 5. Two fit in 4 bytes and
                // the third would need 6, so it is refused rather than split.
                postvane::test::typeText(box->edit(), QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"));
                QCOMPARE(box->edit()->text(), QString::fromUtf8("\xC3\xA9\xC3\xA9"));
                QTest::keyClick(box->edit(), Qt::Key_Return);
            },
            5);
        QCOMPARE(accented, std::string("\xC3\xA9\xC3\xA9"));
        // Two two-byte characters at a limit of 3 keep only the first, since half a character is
        // never kept.
        const std::string cutInitial = runInputBox(
            [](InputBox* box) { QTest::keyClick(box->edit(), Qt::Key_Return); }, 3,
            "\xC3\xA9\xC3\xA9");
        QCOMPARE(cutInitial, std::string("\xC3\xA9"));
    }

    void returnsEmptyWhenCancelled() {
        // Text is typed first so the cases show that cancelling discards edits, not merely an
        // empty field.
        const auto typeThen = [](std::function<void(InputBox*)> end) {
            return [end](InputBox* box) {
                QTest::keyClicks(box->edit(), "typed");
                end(box);
            };
        };
        QCOMPARE(runInputBox(
                     typeThen([](InputBox* box) { QTest::keyClick(box->edit(), Qt::Key_Escape); })),
                 std::string());
        QCOMPARE(runInputBox(typeThen([](InputBox* box) {
                     QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
                 })),
                 std::string());
        // Closing the window counts as cancelling too.
        QCOMPARE(runInputBox(typeThen([](InputBox* box) { box->close(); })), std::string());
    }

    void keepsTypedCharactersAsUtf8() {
        const std::string text = runInputBox([](InputBox* box) {
            QTest::keyClicks(box->edit(), "Ren");
            // Sends the accented key together with its text so the edit inserts that character. It
            // must come back as its UTF-8 bytes.
            QTest::sendKeyEvent(QTest::Click, box->edit(), Qt::Key_Eacute,
                                QString::fromUtf8("\xC3\xA9"), Qt::NoModifier);
            QTest::keyClick(box->edit(), Qt::Key_Return);
        });
        QCOMPARE(text, std::string("Ren\xC3\xA9"));
    }

    void titleFallsBackToInputText() {
        // An empty title gives the fallback caption.
        InputBox untitled(nullptr, "Prompt", "", "", 0);
        QCOMPARE(untitled.windowTitle(), QString("Input Text"));
        InputBox titled(nullptr, "Prompt", "Add Address", "", 0);
        QCOMPARE(titled.windowTitle(), QString("Add Address"));
    }

    void layoutInDialogUnits() {
        // Sizes and positions are given in dialog units of the box's font, so the checks hold at
        // any font size. The CRLF breaks in the prompt must reach the label as plain newlines.
        InputBox box(nullptr, "Line one\r\nLine two\r\nLine three", "Title", "x", 0);
        const DialogUnits units(box.font());
        QCOMPARE(box.size(), units.size(238, 74));
        QCOMPARE(box.promptLabel()->geometry(), units.rect(6, 6, 178, 45));
        QCOMPARE(box.edit()->geometry(), units.rect(6, 56, 226, 12));
        QCOMPARE(box.okButton()->geometry(), units.rect(192, 6, 40, 14));
        QCOMPARE(box.cancelButton()->geometry(), units.rect(192, 23, 40, 14));
        QVERIFY(box.okButton()->isDefault());
        QCOMPARE(box.okButton()->text(), QString("OK"));
        QCOMPARE(box.cancelButton()->text(), QString("Cancel"));
        // Every prompt line is shown and fits in the label.
        QCOMPARE(box.promptLabel()->text(), QString("Line one\nLine two\nLine three"));
        QVERIFY(box.promptLabel()->sizeHint().height() <= box.promptLabel()->height());
    }
};

QTEST_MAIN(InputBoxTest)
#include "input_box_test.moc"
