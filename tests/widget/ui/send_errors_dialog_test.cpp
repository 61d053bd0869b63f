// The "Send Errors" dialog: every error of the list shown, the log button that
// works only when there is a log to show and leaves the dialog open, "Save as
// CSV..." that leaves it open, "Retry failed" that ends it with its answer, and
// Close.
#include "ui/send_errors_dialog.h"

#include "lang/language_choice.h"
#include "modal_helper.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace postvane;
using postvane::test::whenModalAppears;

namespace {

// Splitting on '\n' gives four lines: the heading, the blank line and the two RCPT lines. CRLF
// must show as a single line break, because a leftover '\r' would break the comparison of the
// third line.
const char* const kErrors = "The following errors occurred during the mailout...\r\n\r\n"
                            "RCPT TO error: 550 no such user here.\r\n"
                            "RCPT TO error: 550 mailbox full.";

} // namespace

class SendErrorsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsEveryLineOfTheErrorList() {
        // An empty log action.
        SendErrorsDialog dialog(nullptr, kErrors, {});
        const QStringList lines = dialog.errorBox()->toPlainText().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[2], QString("RCPT TO error: 550 no such user here."));
        QVERIFY(dialog.errorBox()->isReadOnly());
        QCOMPARE(dialog.windowTitle(), QString("Send Errors"));
    }

    // The German captions are longer than the design's buttons: the row and the
    // dialog widen, no caption is cut and no button covers the next.
    void everyCaptionFitsInGerman() {
        // German is loaded from the source tree, and afterwards the code and the table are reset.
        setLanguagesFolder(POSTVANE_SOURCE_DIR "/res/Languages");
        loadLanguageTable();
        setCurrentLanguageCode("de");
        {
            SendErrorsDialog dialog(nullptr, kErrors, [] {}, {[] {}, true});
            const QPushButton* row[] = {dialog.retryButton(), dialog.saveCsvButton(),
                                        dialog.viewLogButton(), dialog.closeButton()};
            QCOMPARE(dialog.closeButton()->text(), QString::fromUtf8("Schlie\u00dfen"));
            // In the order Retry, Save, Log, Close, each button must be at least as wide as its
            // size hint and end inside the dialog. Each one must also end strictly left of where
            // the next one starts.
            for (std::size_t index = 0; index < std::size(row); ++index) {
                QVERIFY2(row[index]->width() >= row[index]->sizeHint().width(),
                         qPrintable(row[index]->text()));
                QVERIFY(row[index]->geometry().right() < dialog.width());
                if (index > 0)
                    QVERIFY(row[index - 1]->geometry().right() < row[index]->x());
            }
            // The error box must reach at least as far right as Close, but stay inside the dialog.
            QVERIFY(dialog.errorBox()->geometry().right() >= dialog.closeButton()->geometry().right());
            QVERIFY(dialog.errorBox()->geometry().right() < dialog.width());
        }
        setCurrentLanguageCode("");
        releaseLanguageTable();
    }

    // With an empty log action, the log button starts disabled.
    void theLogButtonIsDisabledWithoutALog() {
        SendErrorsDialog dialog(nullptr, kErrors, {});
        QVERIFY(!dialog.viewLogButton()->isEnabled());
    }

    // The log action counts its calls. After the click the dialog must still be visible, and
    // Return then ends it through Close.
    void theLogButtonShowsTheLogAndKeepsTheDialogOpen() {
        int shown = 0;
        bool stillOpen = false;
        whenModalAppears<SendErrorsDialog>([&](SendErrorsDialog* dialog) {
            QVERIFY(dialog->viewLogButton()->isEnabled());
            QTest::mouseClick(dialog->viewLogButton(), Qt::LeftButton);
            stillOpen = dialog->isVisible();
            QTest::keyClick(dialog, Qt::Key_Return); // Close is the default button
        });
        showSendErrorsDialog(nullptr, kErrors, [&shown] { ++shown; });
        QCOMPARE(shown, 1);
        QVERIFY(stillOpen);
    }

    // Close has the focus when the dialog opens. Both Escape and a click on Close end the dialog,
    // and the call returning shows that it ended.
    void escapeAndCloseEndTheDialog() {
        for (const bool useEscape : {true, false}) {
            whenModalAppears<SendErrorsDialog>([useEscape](SendErrorsDialog* dialog) {
                QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->closeButton()));
                if (useEscape)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
            });
            showSendErrorsDialog(nullptr, kErrors, {}); // returns: the dialog has ended
        }
    }

    // Without the mailout's record there is nothing to retry or save.
    void theRecordButtonsFollowTheirActions() {
        // With no record argument, both buttons are disabled.
        SendErrorsDialog without(nullptr, kErrors, {});
        QVERIFY(!without.retryButton()->isEnabled());
        QVERIFY(!without.saveCsvButton()->isEnabled());

        // Save runs its action and leaves the dialog open in both rounds. Retry makes the call
        // return true, Close makes it return false, and `saved` ends at 2.
        int saved = 0;
        for (const bool retry : {true, false}) {
            bool stillOpen = false;
            whenModalAppears<SendErrorsDialog>([&](SendErrorsDialog* dialog) {
                QVERIFY(dialog->retryButton()->isEnabled());
                QTest::mouseClick(dialog->saveCsvButton(), Qt::LeftButton);
                stillOpen = dialog->isVisible();
                QTest::mouseClick(retry ? dialog->retryButton() : dialog->closeButton(),
                                  Qt::LeftButton);
            });
            const bool retried = showSendErrorsDialog(nullptr, kErrors, {},
                                                      {[&saved] { ++saved; }, true});
            QCOMPARE(retried, retry);
            QVERIFY(stillOpen);
        }
        QCOMPARE(saved, 2);
    }

    // One round of event processing after show, then the grab is saved as a picture.
    void screenshot() {
        SendErrorsDialog dialog(nullptr, kErrors, [] {});
        dialog.show();
        QCoreApplication::processEvents();
        const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(dialog.grab().save(folder + "/send_errors_dialog.png"));
    }
};

QTEST_MAIN(SendErrorsDialogTest)
#include "send_errors_dialog_test.moc"
