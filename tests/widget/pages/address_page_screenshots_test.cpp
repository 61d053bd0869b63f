// Pictures of the Addresses page under <build>/screenshots/: a few hundred
// addresses sorted both ways with a selection, and the import progress popup.
#include "address_page_fixture.h"
#include "support/scratch_folder.h"

#include "pages/address_model.h"
#include "pages/address_page.h"
#include "ui/busy_popup.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace postvane;
using namespace postvane::test;

namespace {

// The preprocessor joins the macro's string with the literal, so the folder is fixed at build time
// under the build tree.
QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

void save(QWidget& widget, const QString& name) {
    // Three rounds of event processing give pending layout and paint events a chance to run before
    // the grab.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY(!image.isNull());
    // mkpath also returns true when the folder already exists, so repeated runs overwrite the same
    // files.
    QVERIFY(QDir().mkpath(screenshotFolder()));
    const QString path = screenshotFolder() + "/" + name + ".png";
    QVERIFY2(image.save(path), qPrintable(path));
}

// Addresses as a real list has them: names, initials, numbers, a few domains.
std::string sampleList(int count) {
    const char* first[] = {"anna", "ben", "carla", "dmitri", "elif", "felix", "grace", "hugo",
                           "ines", "jonas", "kira", "lars", "mona", "nils", "olga", "paul"};
    const char* last[] = {"meyer", "okafor", "lindqvist", "novak", "garcia", "tanaka",
                          "obrien", "schulz", "rossi", "dubois", "kowalski"};
    const char* domains[] = {"example.org", "mail.example.com", "club-news.example.net",
                             "uni.example.edu"};
    std::string list;
    for (int index = 0; index < count; ++index) {
        // The 16 first names change fastest, then the 11 last names, so the first 176 addresses
        // are distinct pairs; after that a number keeps them distinct, e.g. index 180 gives
        // elif.meyer1 at example.org.
        std::string address = std::string(first[index % 16]) + "." + last[(index / 16) % 11];
        if (index >= 16 * 11)
            address += std::to_string(index / (16 * 11));
        // (index * 7) % 4 cycles the domains as 0, 3, 2, 1, so neighbouring names get different
        // domains.
        address += std::string("@") + domains[(index * 7) % 4];
        // Comma-separated with no comma before the first item, the same form as an account's
        // address list.
        list += (index == 0 ? "" : ",") + address;
    }
    return list;
}

} // namespace

// Each slot saves PNG files; the checks cover only that the grab and the save succeed, not what
// the pictures show.
class AddressPageScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void sortedBothWaysWithASelection() {
        setAccounts({sampleList(300)});
        // The ascending picture comes first; toggleSort below switches the same page to
        // descending.
        programSettings().emailSort = 0;
        AddressPage page;
        page.resize(560, 380);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.reloadView();
        QTableView* list = page.listView();
        // A plain click on row 2, then Ctrl-clicks on rows 3 and 6, give a three-row selection
        // with a gap in it.
        for (int row : {2, 3, 6}) {
            const QRect cell = list->visualRect(page.model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              row == 2 ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                              cell.center());
        }
        save(page, "address_page_ascending");
        page.toggleSort();
        save(page, "address_page_descending");
    }

    void importProgressPopup() {
        setAccounts({""});
        AddressPage page;
        page.resize(560, 380);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.reloadView();
        test_support::ScratchFolder folder;
        // 200000 rows make the import long enough for the progress popup to be caught part way
        // through.
        std::string file = "\"Name\",\"E-mail Address\"\r\n";
        for (int index = 0; index < 200000; ++index)
            file += "\"Member " + std::to_string(index) + "\",\"member" + std::to_string(index) +
                    "@club.example.org\"\r\n";
        const std::string path = folder.write("members.csv", file);

        bool saved = false;
        QTimer watch;
        // The 5 ms timer can fire only while the import lets the event loop run; QVERIFY(saved)
        // below depends on that.
        connect(&page, &AddressPage::progressPopupOpened, [&](QWidget* opened) {
            auto* popup = qobject_cast<BusyPopup*>(opened);
            QVERIFY(popup != nullptr);
            // The QPointer becomes null once the popup is destroyed, so a late tick never touches
            // a deleted widget.
            connect(&watch, &QTimer::timeout, [&, popup = QPointer<BusyPopup>(popup)] {
                // The grab happens once, and only after a third of the work: with a maximum of
                // 300, position 100 is the first to pass, so the bar is shown partly filled.
                if (saved || popup == nullptr || popup->progress().position() * 3 <
                                                     popup->progress().maximum())
                    return;
                saved = true;
                save(*popup, "address_import_popup");
            });
            watch.start(5);
        });
        MessageBoxes boxes;
        // The dialog is answered from inside its own event loop, and MessageBoxes answers the
        // report box that follows, so nothing waits for a user.
        answerFileDialog(QString::fromStdString(path));
        page.importAddresses();
        QVERIFY(saved);
        QCOMPARE(page.model()->rowCount(), 200000);
    }
};

QTEST_MAIN(AddressPageScreenshotsTest)
#include "address_page_screenshots_test.moc"
