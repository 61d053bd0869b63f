// The attachments dialog driven through its real widgets: rows with item
// numbers and sizes, the status line, Add and Remove, OK and Cancel.
#include "pages/attachments_dialog.h"

#include "data/message_attachments.h"

#include "pages_test_support.h"
#include "widget/ui/modal_helper.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace postvane;
using postvane::test::PagesFixture;
using postvane::test::whenModalAppears;

namespace {

// One table row as the tests compare it: the item number kept under Qt::UserRole in column 0, the
// path text of column 0 and the size text of column 1. The defaulted == lets QCOMPARE compare
// whole lists of rows.
struct Row {
    qulonglong itemNumber;
    QString path;
    QString size;
    bool operator==(const Row&) const = default;
};

// Reads every row of the file table in display order, so one comparison checks numbering, order,
// paths and sizes together.
QList<Row> rowsOf(const AttachmentsDialog& dialog) {
    QList<Row> rows;
    const QTableWidget* files = dialog.fileList();
    for (int row = 0; row < files->rowCount(); ++row)
        rows.append({files->item(row, 0)->data(Qt::UserRole).toULongLong(),
                     files->item(row, 0)->text(), files->item(row, 1)->text()});
    return rows;
}

// Gives the first selected row's index, or -1 when nothing is selected, so "no selection" is a
// comparable value.
int selectedRow(const AttachmentsDialog& dialog) {
    const QModelIndexList rows = dialog.fileList()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

namespace QTest {
// QTest prints a Row with this when a QCOMPARE on rows fails; qstrdup hands it a heap copy, which
// QTest deletes itself.
template <> char* toString(const Row& row) {
    return qstrdup(qPrintable(QString("%1 %2 %3").arg(row.itemNumber).arg(row.path, row.size)));
}
} // namespace QTest

class AttachmentsDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PagesFixture> m_data;
    // m_one holds 1536 bytes, m_two 100 bytes, and m_three is a path that is never written.
    QString m_one, m_two, m_three;

private slots:
    // init runs before each test and cleanup after it, so every test starts from a fresh fixture
    // with freshly written files.
    void init() {
        m_data = std::make_unique<PagesFixture>();
        m_one = QString::fromStdString(m_data->write("one.pdf", std::string(1536, '1')));
        m_two = QString::fromStdString(m_data->write("two.png", std::string(100, '2')));
        m_three = QString::fromStdString(m_data->path("three-missing.zip"));
    }
    void cleanup() { m_data.reset(); }

    // Items are numbered from 1 in list order. Sizes: 1536 / 1024 = 1.5 KB, 100 stays in bytes,
    // and the missing file counts as 0 bytes. The total is 1636 / 1024 ≈ 1.598, shown as 1.6 KB.
    void rowsShowPathsSizesAndItemNumbers() {
        AttachmentsDialog dialog(nullptr, (m_one + "|" + m_two + "|" + m_three).toStdString());
        QCOMPARE(dialog.windowTitle(), QString("Message Attachments"));
        QCOMPARE(rowsOf(dialog), (QList<Row>{{1, m_one, "1.5 KB"},
                                             {2, m_two, "100 bytes"},
                                             {3, m_three, "0 bytes"}}));
        QCOMPARE(selectedRow(dialog), 2); // the last row
        QCOMPARE(dialog.statusLabel()->text(), QString("  3 attachment(s). Total size 1.6 KB"));

        // An empty list string gives no rows, the "No Attachments." status and a disabled Remove
        // button.
        AttachmentsDialog empty(nullptr, "");
        QCOMPARE(empty.fileList()->rowCount(), 0);
        QCOMPARE(empty.statusLabel()->text(), QString("  No Attachments."));
        QVERIFY(!empty.removeButton()->isEnabled());
    }

    void removingTheMiddleRowRenumbersTheRest() {
        AttachmentsDialog dialog(nullptr, (m_one + "|" + m_two + "|" + m_three).toStdString());
        dialog.show();
        dialog.fileList()->selectRow(1);
        QTest::mouseClick(dialog.removeButton(), Qt::LeftButton);
        // Removing row 1 drops m_two; m_three moves up and is renumbered 2. The list string loses
        // the middle entry, and the total falls to 1536 bytes, shown as 1.5 KB.
        QCOMPARE(rowsOf(dialog), (QList<Row>{{1, m_one, "1.5 KB"}, {2, m_three, "0 bytes"}}));
        QCOMPARE(dialog.list(), (m_one + "|" + m_three).toStdString());
        QCOMPARE(dialog.statusLabel()->text(), QString("  2 attachment(s). Total size 1.5 KB"));
        // The selection stays at index 1, which is now the former third row.
        QCOMPARE(selectedRow(dialog), 1);
        // Two more removals empty the table; after that removeSelected has nothing to remove and
        // returns false.
        QTest::mouseClick(dialog.removeButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.removeButton(), Qt::LeftButton);
        QCOMPARE(dialog.list(), std::string());
        QCOMPARE(dialog.statusLabel()->text(), QString("  No Attachments."));
        QVERIFY(!dialog.removeButton()->isEnabled());
        QVERIFY(!dialog.removeSelected());
    }

    void addAppendsASelectedRowThroughTheFileDialog() {
        AttachmentsDialog dialog(nullptr, m_one.toStdString());
        dialog.show();
        // Adding the same path twice appends two rows, so duplicates are not merged.
        for (const QString& path : {m_two, m_two}) { // the same file may come twice
            // The handler is registered before the click, because the click does not return until
            // the modal file dialog is closed; the handler is what closes it.
            whenModalAppears<QFileDialog>([path](QFileDialog* files) {
                QCOMPARE(files->windowTitle(), QString("Insert Attachment"));
                files->selectFile(path);
                static_cast<QDialog*>(files)->accept(); // protected in QFileDialog
                // If accept leaves the file dialog open, reject closes it so the test cannot hang.
                if (files->isVisible())
                    files->reject();
            });
            QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        }
        QCOMPARE(rowsOf(dialog), (QList<Row>{{1, m_one, "1.5 KB"},
                                             {2, m_two, "100 bytes"},
                                             {3, m_two, "100 bytes"}}));
        // The row added last is selected, here index 2.
        QCOMPARE(selectedRow(dialog), 2);
        QCOMPARE(dialog.list(), (m_one + "|" + m_two + "|" + m_two).toStdString());
    }

    void aFileWhoseNameHoldsTheSeparatorIsRefusedNotSplit() {
        // The list separates paths with '|', so a name containing one would split into two
        // entries. The dialog instead shows one message box and leaves the list, rows and status
        // unchanged.
        const QString piped = QString::fromStdString(m_data->write("a|b.pdf", "%PDF"));
        AttachmentsDialog dialog(nullptr, m_one.toStdString());
        dialog.show();
        dialog.addFile(piped.toStdString());
        QCOMPARE(dialog.list(), m_one.toStdString());
        QCOMPARE(rowsOf(dialog), (QList<Row>{{1, m_one, "1.5 KB"}}));
        QCOMPARE(m_data->boxes.size(), std::size_t(1));
        QCOMPARE(m_data->boxes[0].text,
                 attachmentProblemText(AttachmentPathProblem::Separator, piped.toStdString()));
        QCOMPARE(dialog.statusLabel()->text(), QString("  1 attachment(s). Total size 1.5 KB"));
    }

    void okGivesTheListBackAndCancelKeepsIt() {
        std::string list = (m_one + "|" + m_two).toStdString();
        // Cancel returns false and leaves the caller's list untouched, even after a row was
        // removed inside the dialog.
        whenModalAppears<AttachmentsDialog>([](AttachmentsDialog* dialog) {
            dialog->removeSelected();
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        });
        QVERIFY(!runAttachmentsDialog(nullptr, list));
        QCOMPARE(list, (m_one + "|" + m_two).toStdString());

        // Return presses OK, which writes the list back without the selected last row, m_two.
        whenModalAppears<AttachmentsDialog>([](AttachmentsDialog* dialog) {
            dialog->removeSelected();
            QTest::keyClick(dialog, Qt::Key_Return); // OK is the default button
        });
        QVERIFY(runAttachmentsDialog(nullptr, list));
        QCOMPARE(list, m_one.toStdString());
    }

    // Once exposed, the size column is fixed at 75 pixels and the path column takes the rest of
    // the viewport width.
    void columnsShareTheListWidth() {
        AttachmentsDialog dialog(nullptr, m_one.toStdString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.fileList()->columnWidth(1), 75);
        QCOMPARE(dialog.fileList()->columnWidth(0),
                 dialog.fileList()->viewport()->width() - 75);
    }
};

QTEST_MAIN(AttachmentsDialogTest)
#include "attachments_dialog_test.moc"
