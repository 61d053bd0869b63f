// Saves pictures of the Messages page sorted by Last Sent, the message editor
// with an HTML body and the attachments dialog with three files under
// <build>/screenshots/ so their look can be checked by eye.
#include "pages/attachments_dialog.h"
#include "pages/message_editor.h"
#include "pages/message_page.h"

#include "pages_test_support.h"

#include <QDir>
#include <QTableView>
#include <QTest>

using namespace postvane;
using postvane::test::makeMessage;
using postvane::test::PagesFixture;
using postvane::test::sentAt;

namespace {

// The folder is built by gluing the string literal POSTVANE_BINARY_DIR to the suffix at compile
// time, so every picture lands under the build tree and not in the working directory.
QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

// Shows the widget, waits until it is exposed and runs three rounds of event processing so that
// pending layout and paint events are handled before the grab. A failed QVERIFY here returns from
// save only, but the failure is still recorded for the running test.
void save(QWidget& widget, const QString& name) {
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY(!image.isNull());
    // Refuses a collapsed or empty widget: the picture must be at least 101 by 51 pixels.
    QVERIFY(image.width() > 100 && image.height() > 50);
    // mkpath creates any missing parent folders and also succeeds when the folder already exists,
    // so repeated runs keep working.
    QVERIFY(QDir().mkpath(screenshotFolder()));
    const QString path = screenshotFolder() + "/" + name + ".png";
    QVERIFY2(image.save(path), qPrintable(path));
}

// Lines end in CRLF, and the body holds a multi-byte UTF-8 sequence, which is why the editor test
// passes "UTF-8" as the character set.
const char* const kHtmlBody =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "  <meta charset=\"utf-8\">\r\n"
    "  <title>Spring news</title>\r\n"
    "</head>\r\n"
    "<body style=\"font-family: sans-serif\">\r\n"
    "  <h1>Spring news from the garden centre</h1>\r\n"
    "  <p>Dear reader,</p>\r\n"
    "  <p>our spring catalogue is out: seeds, bulbs and tools at \xE2\x82\xAC 5 off.</p>\r\n"
    "  <ul>\r\n"
    "    <li>Tomato seedlings, six varieties</li>\r\n"
    "    <li>Raised beds made of larch</li>\r\n"
    "  </ul>\r\n"
    "  <p><a href=\"https://garden.example.org/spring\">See the catalogue</a></p>\r\n"
    "</body>\r\n"
    "</html>\r\n";

} // namespace

class MessageScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    // Six rows mix long and short subjects, one empty subject, body sizes from 120 to 2300000
    // bytes, zero to three attachments, and two messages whose LastSent is a default SystemTime.
    void messagesPageSortedByLastSent() {
        PagesFixture data;
        const struct {
            const char* subject;
            std::size_t body;
            int attachments;
            SystemTime sent;
        } messages[] = {
            {"Spring news from the garden centre", 18000, 2, sentAt(2026, 3, 14, 9, 30)},
            {"Summer sale - 20% off all tools", 4200, 0, sentAt(2026, 6, 2, 16, 5)},
            {"", 120, 0, {}},
            {"Autumn bulbs are here", 2300000, 1, sentAt(2025, 10, 1, 7, 45)},
            {"Winter opening hours", 800, 0, {}},
            {"Workshop invitation: pruning fruit trees", 9100, 3, sentAt(2026, 1, 20, 18, 0)},
        };
        // Three 40000-byte files in the fixture's folder serve as attachments, so the largest
        // attachment count is three.
        std::vector<std::string> files;
        for (int index = 0; index < 3; ++index)
            files.push_back(data.write("file" + std::to_string(index) + ".pdf",
                                       std::string(40000, 'f')));
        for (const auto& entry : messages) {
            MailMessage message = makeMessage(entry.subject, std::string(entry.body, 'x'));
            for (int index = 0; index < entry.attachments; ++index)
                message.Attachments += (index ? "|" : "") + files[std::size_t(index)];
            message.LastSent = entry.sent;
            data.account().Messages.push_back(message);
        }
        // The messages are already in the fixture's current account when the page is created and
        // reloaded.
        MessagePage page;
        page.resize(620, 340);
        page.show();
        page.reloadView();
        page.sortByColumn(3);
        page.sortByColumn(3); // newest first
        // Row 1 is selected so the picture shows a highlight on a row other than the first.
        page.listView()->selectRow(1);
        save(page, "messages_page_last_sent");
    }

    void editorWithAnHtmlBody() {
        PagesFixture data;
        // makeMessage defaults to ISO-8859-1 and text/plain, so both the character set and the
        // content type are overridden here for the HTML body.
        MailMessage message = makeMessage("Spring news from the garden centre", kHtmlBody, "UTF-8");
        message.ContentType = "text/html";
        MessageEditor editor(nullptr, message);
        editor.resize(720, 420);
        save(editor, "message_editor_html");
    }

    void attachmentsDialogWithThreeFiles() {
        PagesFixture data;
        // Three '|'-separated paths: two files written with 1843200 and 23552 bytes, and one path
        // whose file is never written, so the dialog also shows an entry with no file behind it.
        const std::string list = data.write("spring-catalogue.pdf", std::string(1843200, 'c')) +
                                 "|" + data.write("price list 2026.xlsx", std::string(23552, 'p')) +
                                 "|" + data.path("missing-map.png");
        AttachmentsDialog dialog(nullptr, list);
        save(dialog, "attachments_dialog");
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(MessageScreenshotsTest)
#include "message_screenshots_test.moc"
