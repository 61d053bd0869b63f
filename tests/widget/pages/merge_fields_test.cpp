// Personal messages through the real widgets: a CSV list with columns imported on
// the Addresses page shows its fields as columns, and the message editor's
// preview fills them in for recipient 3.
#include "address_page_fixture.h"
#include "support/scratch_folder.h"

#include "data/account_table.h"
#include "data/field_store.h"
#include "data/settings.h"
#include "pages/address_model.h"
#include "pages/address_page.h"
#include "pages/message_editor.h"
#include "pages/message_preview_dialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace postvane;
using namespace postvane::test;
using test_support::ScratchFolder;

class MergeFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void importShowsFieldColumnsAndThePreviewFillsThemIn() {
        ScratchFolder data;
        setDataFolder(data.path());
        setAccounts({"old@x.org"});
        AccountTable[1].Mailing.UnsubscribeUrl = "https://list.test/u?e={{email|url}}";
        auto page = std::make_unique<AddressPage>();
        page->resize(800, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->reloadView();

        ScratchFolder files;
        // The header row names the columns first, email and city. The email becomes column 0, and
        // the other two become field columns in file order. Quoted values keep their commas and
        // markup characters whole.
        const std::string csv = files.write(
            "members.csv", "first,email,city\r\nAnn,ann@x.org,\"Graz, AT\"\r\n"
                           "Bo,bo@x.org,Linz\r\n\"J\xC3\xBCrgen\",jo@x.org,\"<b>&\"\r\n");
        MessageBoxes boxes;
        // The file dialog's answer is set before importAddresses opens it.
        answerFileDialog(QString::fromStdString(csv));
        page->importAddresses();
        // Imported addresses are appended after the existing one, in file order.
        QCOMPARE(shownAddresses(), std::string("old@x.org,ann@x.org,bo@x.org,jo@x.org"));
        AddressModel* model = page->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("first"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("city"));
        int annRow = -1;
        // Ann's row is found by scanning rather than assumed.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row, 0)).toString() == "ann@x.org")
                annRow = row;
        QVERIFY(annRow >= 0);
        QCOMPARE(model->data(model->index(annRow, 2)).toString(), QString("Graz, AT"));
        QVERIFY(page->listView()->columnWidth(1) > 0);

        // A click on a field column orders the rows by its values, a second the other way.
        const auto column0 = [model] {
            QStringList shown;
            for (int row = 0; row < model->rowCount(); ++row)
                shown << model->data(model->index(row, 0)).toString();
            return shown;
        };
        QHeaderView* header = page->listView()->horizontalHeader();
        const auto clickHeader = [header](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        clickHeader(2);
        QCOMPARE(column0(), QStringList({"old@x.org", "jo@x.org", "ann@x.org", "bo@x.org"}));
        QCOMPARE(model->data(model->index(2, 2)).toString(), QString("Graz, AT"));
        clickHeader(2);
        QCOMPARE(column0(), QStringList({"bo@x.org", "ann@x.org", "jo@x.org", "old@x.org"}));
        // A click on column 0 makes the email column the sorted one.
        clickHeader(0);
        QCOMPARE(model->sortedField(), 0);

        MailMessage message;
        message.Subject = "Hello {{first}}";
        message.ContentType = "text/plain";
        message.CharacterSet = "UTF-8";
        message.Body = "Dear {{first|friend}} from {{city}}";
        MessageEditor editor(nullptr, message);
        editor.setPreviewAccount(&AccountTable[1], page->fieldStore());
        QVERIFY(editor.previewButton()->isVisibleTo(&editor));
        auto preview = editor.makePreview();
        QCOMPARE(preview->number(), std::size_t(1));
        QVERIFY(preview->previewText().contains("Dear friend from"));
        // Three Next clicks reach recipient 4, the last one, which disables Next; Previous returns
        // to 3.
        preview->nextButton()->click();
        preview->nextButton()->click();
        preview->nextButton()->click();
        QCOMPARE(preview->number(), std::size_t(4));
        QVERIFY(!preview->nextButton()->isEnabled());
        preview->previousButton()->click();
        QCOMPARE(preview->number(), std::size_t(3));
        const QString text = preview->previewText();
        // Recipient 3 is Bo. Linz fills {{city}}, and the url filter writes '@' as %40 in the
        // unsubscribe link.
        QVERIFY2(text.contains("Subject: Hello Bo"), qPrintable(text));
        QVERIFY2(text.contains("Dear Bo from Linz"), qPrintable(text));
        QVERIFY2(text.contains("List-Unsubscribe: <https://list.test/u?e=bo%40x.org>"),
                 qPrintable(text));

        // The page is destroyed before the data folder is cleared.
        page.reset();
        setDataFolder({});
    }
};

QTEST_MAIN(MergeFieldsTest)
#include "merge_fields_test.moc"
