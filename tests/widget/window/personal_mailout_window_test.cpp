// A personal mailout through the real main window (offscreen), as a user does it:
// a member list exported as CSV imported on the Addresses page (its columns shown),
// the message written with {{first_name}} in the editor and previewed for
// recipient 3, an unsubscribe address with {{email|url}} typed on the Options
// page, then Send - every member gets a message of its own with its own
// List-Unsubscribe header. A placeholder naming no column stops the send before
// anything is sent.
#include "window_test_support.h"

#include "data/busy_flag.h"
#include "lang/program_text.h"
#include "mail/mailout_text.h"
#include "pages/address_model.h"
#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_editor.h"
#include "pages/message_preview_dialog.h"
#include "proplist/property_list.h"
#include "unit/mail/mailout_fake_server.h"
#include "widget/ui/typing_helper.h"
#include "window/window_commands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QUrl>

#include <fstream>
#include <map>

using namespace postvane;
using namespace window_test;
using postvane::test::FakeSmtpServer;
using postvane::test::whenModalAppears;

namespace {

struct Member {
    const char* address;
    const char* firstName; // UTF-8
    const char* note;      // as the CSV cell reads
};

// The members in file order: a quoted comma, a name beyond ASCII, markup characters.
const Member kMembers[] = {
    {"ann@members.test", "Annika", "Graz, AT"},
    {"bo@members.test", "Bodo", "Linz"},
    {"jo@members.test", "J\xC3\xBCrgen", "<b>&"},
    {"lu@members.test", "Luzia", "Wels"},
};

const char* const kCsv = "first_name,email,note\r\n"
                         "Annika,ann@members.test,\"Graz, AT\"\r\n"
                         "Bodo,bo@members.test,Linz\r\n"
                         "\"J\xC3\xBCrgen\",jo@members.test,<b>&\r\n"
                         "Luzia,lu@members.test,Wels\r\n";

const char* const kUnsubscribe = "https://list.test/leave?e={{email|url}}";

// A header field's value with its folds undone and RFC 2047 "B" words decoded
// (adjacent encoded words join without the blank between them).
std::string headerValue(const std::string& message, const std::string& name) {
    const std::string head = message.substr(0, message.find("\r\n\r\n"));
    const std::size_t start = head.find("\r\n" + name + ": ");
    if (start == std::string::npos)
        return "(no " + name + " header)";
    std::string value;
    for (std::size_t at = start + name.size() + 4;;) {
        const std::size_t end = head.find("\r\n", at);
        value += head.substr(at, end - at);
        if (end == std::string::npos || (head[end + 2] != ' ' && head[end + 2] != '\t'))
            break;
        at = end + 2;
    }
    std::string decoded;
    bool lastEncoded = false;
    for (const QString& word : QString::fromStdString(value).split(' ')) {
        const bool encoded = word.startsWith("=?UTF-8?B?") && word.endsWith("?=");
        if (!decoded.empty() && !(encoded && lastEncoded))
            decoded += ' ';
        decoded += encoded ? QByteArray::fromBase64(word.mid(10, word.size() - 12).toLatin1())
                                 .toStdString()
                           : word.toStdString();
        lastEncoded = encoded;
    }
    return decoded;
}

std::string bodyOf(const std::string& message) {
    const std::size_t end = message.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : message.substr(end + 4);
}

// Every message the server kept, by its recipient.
std::multimap<std::string, std::string> deliveries(const FakeSmtpServer& server) {
    std::multimap<std::string, std::string> kept;
    for (const FakeSmtpServer::Connection& connection : server.connections())
        for (std::size_t index = 0; index < connection.deliveredTo.size(); ++index)
            kept.emplace(connection.deliveredTo[index], connection.messages[index]);
    return kept;
}

} // namespace

class PersonalMailoutWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    // Types `text` over an item of the Options page as a user does (Enter accepts).
    void typeOption(const char* key, const QString& text) {
        m_window->selectTab(2);
        PropertyList* list = m_window->configPage()->propertyList();
        QCOMPARE(list->editItem(list->model().findItemByKey(key)), 1);
        QLineEdit* editor = list->editors().textEditor();
        QVERIFY(editor->isVisible());
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        postvane::test::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    // Edits the selected message: subject and body typed, UTF-8 chosen, and the
    // preview opened on recipient 3 (its text kept in `preview`), then OK.
    void writeMessage(const QString& subject, const QStringList& bodyLines, QString& preview) {
        m_window->selectTab(1);
        whenModalAppears<MessageEditor>([&](MessageEditor* editor) {
            editor->subjectEdit()->clear();
            postvane::test::typeText(editor->subjectEdit(), subject);
            QComboBox* sets = editor->characterSetList();
            for (int index = 0; index < sets->count(); ++index) {
                sets->setCurrentIndex(index);
                if (editor->chosenCharacterSet() == "UTF-8")
                    break;
            }
            editor->bodyEdit()->selectAll();
            QTest::keyClick(editor->bodyEdit(), Qt::Key_Delete);
            for (const QString& line : bodyLines) {
                postvane::test::typeText(editor->bodyEdit(), line);
                QTest::keyClick(editor->bodyEdit(), Qt::Key_Return);
            }
            whenModalAppears<MessagePreviewDialog>([&preview](MessagePreviewDialog* dialog) {
                dialog->nextButton()->click();
                dialog->nextButton()->click();
                preview = QString::number(dialog->number()) + "\n" + dialog->previewText();
                dialog->reject();
            });
            QTest::mouseClick(editor->previewButton(), Qt::LeftButton);
            QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        });
        m_window->runCommand(kMessageEdit);
        settle();
    }

private slots:
    void initTestCase() { prepareWindowTests(); }

    void cleanup() { m_window.reset(); }

    void eachMemberGetsTheirOwnMessage() {
        FakeSmtpServer server;
        CommandData data({readyAccount(server.serverText(), "")});
        m_window = openWindowOnAccountOne();
        MessageBoxScript boxes;

        // The CSV export of the member list, through Import with the file chosen.
        const std::string csvPath = data.file("members.csv");
        std::ofstream(csvPath, std::ios::binary) << kCsv;
        m_window->selectTab(0);
        chooseFile(csvPath);
        m_window->runCommand(kAddressImport);
        settle();
        QCOMPARE(AccountTable[1].Addresses,
                 std::string("ann@members.test,bo@members.test,jo@members.test,lu@members.test"));
        AddressModel* model = m_window->addressPage()->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("first_name"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("note"));
        QStringList shownRows;
        for (int row = 0; row < model->rowCount(); ++row)
            shownRows << model->data(model->index(row, 0)).toString() + "|" +
                             model->data(model->index(row, 1)).toString() + "|" +
                             model->data(model->index(row, 2)).toString();
        QCOMPARE(shownRows, (QStringList{"ann@members.test|Annika|Graz, AT",
                                         "bo@members.test|Bodo|Linz",
                                         QString::fromUtf8("jo@members.test|J\xC3\xBCrgen|<b>&"),
                                         "lu@members.test|Luzia|Wels"}));
        QVERIFY(m_window->addressPage()->listView()->columnWidth(1) > 0);

        typeOption("/UnsubscribeUrl", kUnsubscribe);
        QString preview;
        writeMessage("News for {{first_name}}", {"Dear {{first_name}},", "your note: {{note}}"},
                     preview);
        QVERIFY2(preview.startsWith("3\n"), qPrintable(preview));
        QVERIFY2(preview.contains(QString::fromUtf8("Subject: News for J\xC3\xBCrgen")),
                 qPrintable(preview));
        QVERIFY2(preview.contains(QString::fromUtf8("Dear J\xC3\xBCrgen,")), qPrintable(preview));
        QVERIFY2(preview.contains("your note: <b>&"), qPrintable(preview));
        QVERIFY2(preview.contains(
                     "List-Unsubscribe: <https://list.test/leave?e=jo%40members.test>"),
                 qPrintable(preview));
        QCOMPARE(AccountTable[1].Messages[0].Subject.str(), std::string("News for {{first_name}}"));
        QCOMPARE(AccountTable[1].Mailing.UnsubscribeUrl, std::string(kUnsubscribe));

        // Send, the question answered OK: each member gets exactly its own values.
        const std::size_t asked = boxes.asked.size();
        m_window->runCommand(kSendMailout);
        QVERIFY(!isBusy());
        QCOMPARE(boxes.asked.size(), asked + 2); // the question and the result
        QVERIFY2(boxes.asked[asked + 1].starts_with("4 of 4 sent"),
                 boxes.asked[asked + 1].c_str());
        const auto kept = deliveries(server);
        QCOMPARE(kept.size(), std::size(kMembers));
        for (const Member& member : kMembers) {
            QCOMPARE(kept.count(member.address), std::size_t(1));
            const std::string& message = kept.find(member.address)->second;
            QCOMPARE(headerValue(message, "Subject"), std::string("News for ") + member.firstName);
            QCOMPARE(headerValue(message, "List-Unsubscribe"),
                     "<https://list.test/leave?e=" +
                         QUrl::toPercentEncoding(member.address).toStdString() + ">");
            const std::string body = bodyOf(message);
            QVERIFY2(body.starts_with(std::string("Dear ") + member.firstName +
                                      ",\r\nyour note: " + member.note + "\r\n"),
                     message.c_str());
            for (const Member& other : kMembers)
                if (&other != &member)
                    QVERIFY2(body.find(other.firstName) == std::string::npos &&
                                 body.find(other.note) == std::string::npos,
                             message.c_str());
        }

        // A placeholder naming no column: the pre-flight error, no connection.
        const std::size_t connections = server.connections().size();
        writeMessage("News for {{nickname}}", {"Dear {{first_name}},"}, preview);
        const std::size_t before = boxes.asked.size();
        m_window->runCommand(kSendMailout);
        QCOMPARE(boxes.asked.size(), before + 1);
        const std::string& refusal = boxes.asked.back();
        QVERIFY2(refusal.starts_with(ProgramText("ERR_CHECKFAILED")), refusal.c_str());
        QVERIFY2(refusal.find(fillPlaceholder(ProgramText("ERR_SENDFIELD"), "name", "nickname")) !=
                     std::string::npos,
                 refusal.c_str());
        QCOMPARE(server.connections().size(), connections);
        QVERIFY(!isBusy());
    }
};

QTEST_MAIN(PersonalMailoutWindowTest)
#include "personal_mailout_window_test.moc"
