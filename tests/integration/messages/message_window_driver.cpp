// The Messages page, the message editor and the attachments dialog of the real
// program, driven offscreen like a person would: a message is written with an
// attachment, the accounts file is saved and read back (a restart), and the
// message is sent to the server named on the command line with the mailout job.
//
//   message_window_driver server=HOST:PORT folder=DATA subject=TEXT body=TEXT
//                         charset=SHOWN-NAME html=0|1 attach=PATH
// The body's lines are separated by "\n"; subject and body are UTF-8. Exit code 0
// when the message was written, stored, loaded and sent without errors; the
// reason of a failure goes to standard error.
#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/settings.h"
#include "mail/mailout_job.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "pages/attachments_dialog.h"
#include "pages/message_editor.h"
#include "pages/message_page.h"
#include "widget/ui/modal_helper.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <map>

using namespace postvane;
using postvane::test::whenModalAppears;

namespace {

std::map<std::string, std::string> arguments(int count, char** values) {
    std::map<std::string, std::string> named;
    for (int index = 1; index < count; ++index) {
        const std::string argument = values[index];
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos)
            named[argument.substr(0, equals)] = argument.substr(equals + 1);
    }
    return named;
}

int fail(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
}

// Key presses carrying the text, as a keyboard would deliver any character
// (QTest's own typing knows only Latin-1); a line break is the Return key.
void type(QWidget* widget, const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        QString character(text[at]);
        if (text[at].isHighSurrogate() && at + 1 < text.size())
            character += text[++at];
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void chooseFile(const QString& path) {
    whenModalAppears<QFileDialog>([path](QFileDialog* dialog) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // protected in QFileDialog
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Writes the message through the editor opened by the page's add button.
void writeMessage(MessagePage& page, std::map<std::string, std::string>& named) {
    whenModalAppears<MessageEditor>([&named](MessageEditor* editor) {
        type(editor->subjectEdit(), QString::fromStdString(named["subject"]));
        editor->contentTypeList()->setCurrentIndex(named["html"] == "1" ? 1 : 0);
        const int set = editor->characterSetList()->findText(QString::fromStdString(named["charset"]));
        editor->characterSetList()->setCurrentIndex(set);
        editor->bodyEdit()->setFocus();
        type(editor->bodyEdit(), QString::fromStdString(named["body"]));
        whenModalAppears<AttachmentsDialog>([editor, &named](AttachmentsDialog* dialog) {
            chooseFile(QString::fromStdString(named["attach"]));
            QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(editor->attachmentsButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page.addButton(), Qt::LeftButton);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::map<std::string, std::string> named = arguments(argc, argv);

    setDataFolder(named["folder"]);
    ProgramSettings& settings = programSettings();
    settings = ProgramSettings{};
    settings.tagText = ".";
    settings.computer = "client.test";

    AccountTable.assign(2, Account{});
    Account& account = AccountTable[1];
    account.Name = "Newsletter";
    account.Server = named["server"];
    account.FromAddr = "news@sender.test";
    account.Addresses = "reader@one.test";
    CurrentAccount = 1;

    {
        MessagePage page;
        page.resize(640, 360);
        page.show();
        page.reloadView();
        writeMessage(page, named);
        if (AccountTable[1].Messages.size() != 1)
            return fail("the editor stored no message");
    }

    // A restart: the accounts file is written and read back.
    if (saveAccounts(accountsFilePath()) != SaveOutcome::Written)
        return fail("the accounts file was not written");
    AccountTable.assign(1, Account{});
    if (!loadAccounts(accountsFilePath(), {}) || AccountTable.size() != 2)
        return fail("the accounts file was not read back");
    CurrentAccount = 1;

    MessagePage page;
    page.show();
    page.reloadView();
    if (!page.hasSelection() || AccountTable[1].SelectedMessage != 0)
        return fail("the stored message is not selected");

    NoWindowObserver observer;
    if (!runMailoutWorker(1, observer, mailoutOptions(settings)))
        return fail("the mailout did not start");
    if (AccountTable[1].ErrorCount != 0)
        return fail("mailout errors: " + AccountTable[1].ErrorText);
    page.reloadView();
    const QAbstractItemModel* rows = page.listView()->model();
    if (rows->data(rows->index(0, 3)).toString() == "Unsent")
        return fail("the list still shows the message as unsent");
    return 0;
}
