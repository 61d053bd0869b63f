// The Addresses page driven as a user drives it (offscreen): paste from the
// real clipboard, import and export through the file dialogs, the editor, delete
// and clear, the sort toggle, the progress popup rule, and every failure path
// with its message and an unchanged account.
#include "address_page_fixture.h"
#include "support/scratch_folder.h"

#include "data/address_forms.h"
#include "data/address_transfer.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "pages/address_model.h"
#include "pages/address_page.h"

#include <vector>
#include <QClipboard>
#include <filesystem>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace postvane;
using namespace postvane::test;
using test_support::ScratchFolder;

namespace {

// Reads the whole file as raw bytes; a file that can't be opened gives an empty string, because
// the stream simply fails.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string listOf(int count, const std::string& prefix = "member") {
    std::string list;
    for (int index = 0; index < count; ++index)
        list += (index == 0 ? "" : ",") + prefix + std::to_string(index) + "@club.org";
    return list;
}

// Builds the exact report an import with this outcome should show, using transferReportText rather
// than a copied string.
std::string imported(std::size_t count, std::size_t duplicates = 0,
                     const std::vector<std::size_t>& invalidLines = {}) {
    // Starts from a successful result carrying count; the duplicates and each invalid line are
    // then recorded on it.
    TransferResult result{TransferFailure::None, 0, count};
    result.duplicates = duplicates;
    for (const std::size_t line : invalidLines)
        noteInvalidEntry(result, line);
    return transferReportText(TransferKind::Import, result);
}

// A failed import shows the general import error, a blank line made of two CR LF pairs, then the
// reason.
std::string importFailed(const std::string& why) {
    return ProgramText("ERR_IMPORT1") + "\r\n\r\n" + why;
}

std::string exportFailed(const std::string& why) {
    return ProgramText("ERR_EXPORT1") + "\r\n\r\n" + why;
}

} // namespace

// QTEST_MAIN runs the private slots as tests; each _data slot supplies the rows for the test of
// the same name, and cleanup runs after every test.
class AddressPageTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by each showPage and destroyed in cleanup, so every test starts from a new page.
    std::unique_ptr<AddressPage> m_page;

    AddressPage& page() { return *m_page; }
    QTableView* list() { return m_page->listView(); }
    // Buttons are found by object name; the result is null if no child has that name.
    QPushButton* button(const char* name) {
        return m_page->findChild<QPushButton*>(name);
    }
    QString countLabel() { return m_page->findChild<QLabel*>("addressCountLabel")->text(); }

    std::vector<std::string> rows() {
        std::vector<std::string> shown;
        for (int row = 0; row < m_page->model()->rowCount(); ++row)
            shown.push_back(
                m_page->model()->data(m_page->model()->index(row, 0)).toString().toStdString());
        return shown;
    }

    // The page is built only after the accounts and emailSort are in place, and reloaded once it
    // is exposed, so the view shows those accounts in that sort order.
    void showPage(const std::vector<std::string>& lists, int emailSort = 0) {
        setAccounts(lists);
        programSettings().emailSort = std::uint8_t(emailSort);
        m_page = std::make_unique<AddressPage>();
        m_page->resize(640, 420);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->reloadView();
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // visualRect is in viewport coordinates, so the click goes to the viewport at the cell's
        // centre; with Ctrl the row is added to the selection.
        const QRect cell = list()->visualRect(m_page->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // The view shows every item of the account's list.
    void expectViewMatchesAccount() {
        const std::string& text = shownAddresses();
        const int items = text.empty() ? 0 : int(countItems(text, ','));
        QCOMPARE(m_page->model()->rowCount(), items);
        // The label must be the MSG_COUNTADDR text with its count placeholder filled in, word for
        // word.
        QCOMPARE(countLabel(), QString::fromStdString(replacePlaceholder(
                                   ProgramText("MSG_COUNTADDR"), "count", std::to_string(items))));
    }

private slots:
    // Destroys the page first, then clears the clipboard, so the next paste test starts from
    // nothing.
    void cleanup() {
        m_page.reset();
        QGuiApplication::clipboard()->clear();
    }

    void pasteRules_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message"); // "" = no message

        // The message when nothing new is found: the import-failure text with ERR_IMPORT2 as the
        // reason, whether the entries were invalid or already present.
        const QString noneNew = QString::fromStdString(importFailed(ProgramText("ERR_IMPORT2")));
        QTest::newRow("invalid only") << "a@x.org" << "hello, world; @x.org; y@"
                                      << "a@x.org" << noneNew;
        QTest::newRow("already present is skipped")
            << "a@x.org"
            << "A@X.ORG, b@y.org"
            << "a@x.org,b@y.org" << QString::fromStdString(imported(1, 1));
        QTest::newRow("only present ones") << "a@x.org,b@y.org" << "b@y.org a@x.org"
                                           << "a@x.org,b@y.org" << noneNew;
        // Repeats inside the clipboard itself are not collapsed, unlike the file import below.
        QTest::newRow("repeats are all added") << "" << "n@x.org n@x.org;n@x.org"
                                               << "n@x.org,n@x.org,n@x.org"
                                               << QString::fromStdString(imported(3));
        QTest::newRow("suffix of another address")
            << "ann@x.org" << "jo.ann@x.org" << "ann@x.org,jo.ann@x.org"
            << QString::fromStdString(imported(1));
        // Leading line ends and separators leave no empty item at the front of the joined list.
        QTest::newRow("into an empty list, no empty first item")
            << "" << "\r\n, a@x.org;b@y.org ;\r\n" << "a@x.org,b@y.org"
            << QString::fromStdString(imported(2));
        QTest::newRow("a name's words are skipped, the bracketed address taken")
            << ""
            << "Bob Smith <bob@example.test>, <anna@example.test>dear, mailto:cy@z.org"
            << "bob@example.test,cy@z.org" << QString::fromStdString(imported(2, 0, {1}));
        // Lines count from the clipboard's first line, blank ones before the text too.
        QTest::newRow("the report names the lines of invalid entries")
            << "" << "\n\nok@x.org\nbad@\nb@y.org\n@z.org"
            << "ok@x.org,b@y.org"
            << "Operation successful. 2 email address(es) were imported.\r\nSkipped: 0 already "
               "in the list, 2 invalid (an \"@\" but no valid address).\r\nInvalid entries on "
               "line(s): 4, 6";
        // Text made only of separators counts as an empty clipboard: one ERR_PASTEEMPTY message
        // and the account unchanged.
        const QString noAddresses = QString::fromStdString(ProgramText("ERR_PASTEEMPTY"));
        QTest::newRow("separators only") << "a@x.org"
                                         << ";, \r\n"
                                         << "a@x.org" << noAddresses;
        QTest::newRow("empty clipboard") << "a@x.org"
                                         << ""
                                         << "a@x.org" << noAddresses;
    }

    // Each row shows the account, pastes, then checks the stored text, that exactly one message or
    // none appeared, and that the view and label match the account.
    void pasteRules() {
        QFETCH(QString, account);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(QString, message);
        showPage({account.toStdString()});
        MessageBoxes boxes;
        QGuiApplication::clipboard()->setText(clipboard);
        page().pasteAddresses();
        QCOMPARE(QString::fromStdString(shownAddresses()), after);
        QCOMPARE(boxes.texts(), message.isEmpty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{message.toStdString()});
        expectViewMatchesAccount();
    }

    // Entry 0 is the empty configuration, not an account: pasting there changes nothing and shows
    // no message.
    void pasteIntoTheEmptyConfigurationDoesNothing() {
        showPage({"a@x.org"});
        CurrentAccount = 0;
        page().reloadView();
        MessageBoxes boxes;
        QGuiApplication::clipboard()->setText("b@y.org");
        page().pasteAddresses();
        QVERIFY(AccountTable[0].Addresses.empty());
        QVERIFY(boxes.shown().empty());
    }

    void importRules_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("count");

        // Unlike a paste, a file import collapses repeats within the file but does not look at
        // what the account already holds (next row).
        QTest::newRow("twice in the file is added once")
            << "" << QByteArray("a@x.org\r\nb@y.org\r\na@x.org\r\n") << "a@x.org,b@y.org" << 2;
        QTest::newRow("present in the account is added again")
            << "a@x.org" << QByteArray("a@x.org\r\nc@z.org\r\n") << "a@x.org,a@x.org,c@z.org" << 2;
        // The column title has no at sign and adds nothing, so the count is 1.
        QTest::newRow("header line")
            << "" << QByteArray("E-mail Address\r\nann@x.org\r\n") << "ann@x.org" << 1;
        QTest::newRow("mixed separators and quotes")
            << "z@z.org"
            << QByteArray("\"Name\";\"Mail\"\r\n\"Ann Lee\",\"ANN@X.ORG\"\r\nbob@y.org; cy@z.org,"
                          "\"dee@w.org\"\r\n")
            << "z@z.org,ann@x.org,bob@y.org,cy@z.org,dee@w.org" << 4;
        // CR, LF and CR LF each end a line, and the last line needs no line end.
        QTest::newRow("CR, LF and CR LF")
            << "" << QByteArray("a@x.org\rb@y.org\nc@z.org\r\nd@w.org") << "a@x.org,b@y.org,c@z.org,d@w.org"
            << 4;
        QTest::newRow("address-book lines")
            << "" << QByteArray("Bob Smith <bob@example.test>\r\n\"Lee, Ann\" <ann@x.org>\r\n"
                                "<anna@example.test>dear\r\n")
            << "bob@example.test,ann@x.org" << 2;
        // A file with no address still succeeds with a count of 0, unlike a paste of only invalid
        // entries, which reports a failure.
        QTest::newRow("no valid address succeeds with 0")
            << "a@x.org" << QByteArray("no addresses here\r\n") << "a@x.org" << 0;
    }

    void importRules() {
        QFETCH(QString, account);
        QFETCH(QByteArray, file);
        QFETCH(QString, after);
        QFETCH(int, count);
        showPage({account.toStdString()});
        ScratchFolder folder;
        const std::string path = folder.write("list.csv", file.toStdString());
        MessageBoxes boxes;
        // Must be armed before importAddresses, whose dialog runs its own event loop until the
        // helper answers.
        answerFileDialog(QString::fromStdString(path));
        page().importAddresses();
        QCOMPARE(QString::fromStdString(shownAddresses()), after);
        // The count line (a line on skipped entries may follow).
        const std::vector<std::string> texts = boxes.texts();
        QCOMPARE(texts.size(), std::size_t(1));
        // When the text has no CR LF, find returns npos and the whole text is compared.
        QCOMPARE(texts[0].substr(0, texts[0].find("\r\n")), imported(std::size_t(count)));
        expectViewMatchesAccount();
    }

    // A path chosen in the dialog is the system's bytes end to end: a folder
    // named "dossié" is found for the import and written for the export.
    void importAndExportInAFolderWithANonAsciiName() {
        showPage({"ann@y.org", ""});
        ScratchFolder folder;
        // The folder name is given as UTF-8 bytes and becomes a QString through fromUtf8 below,
        // the same bytes the file system holds.
        const std::string dossier = folder.file("dossi\xc3\xa9");
        QVERIFY(std::filesystem::create_directory(dossier));
        const std::string list = folder.write("dossi\xc3\xa9/list.csv", "bob@x.org\r\n");
        MessageBoxes boxes;
        answerFileDialog(QString::fromUtf8(list.c_str()));
        page().importAddresses();
        QCOMPARE(shownAddresses(), std::string("ann@y.org,bob@x.org"));
        const std::string exported = dossier + "/out.csv";
        answerFileDialog(QString::fromUtf8(exported.c_str()));
        page().exportAddresses();
        // Export writes a header line, then one address per line, each ended by CR LF, in the
        // account's stored order.
        QCOMPARE(readFile(exported), std::string("E-mail Address\r\nann@y.org\r\nbob@x.org\r\n"));
        // Two reports, one per operation; only the import report is compared word for word here.
        QCOMPARE(boxes.texts().size(), std::size_t(2));
        QCOMPARE(boxes.texts()[0], imported(1));
    }

    void exportThenImportGivesTheSameList() {
        // The stored order is not alphabetical, so the round trip also shows that export keeps
        // stored order, not the view's ascending order.
        const std::string list = "zed@x.org,ann@y.org,b.c@d.example,ann.lee@y.org";
        showPage({list, ""});
        ScratchFolder folder;
        const QString path = QString::fromStdString(folder.file("round.csv"));
        MessageBoxes boxes;
        answerFileDialog(path);
        page().exportAddresses();
        QCOMPARE(readFile(path.toStdString()),
                 std::string("E-mail Address\r\nzed@x.org\r\nann@y.org\r\nb.c@d.example\r\n"
                             "ann.lee@y.org\r\n"));

        CurrentAccount = 2; // the empty account
        // Setting CurrentAccount alone does not change the view; reloadView is needed before the
        // import.
        page().reloadView();
        // Each helper answers only the next dialog, so it is armed again for the same path.
        answerFileDialog(path);
        page().importAddresses();
        // Importing into the empty account gives back exactly the exported text, order included.
        QCOMPARE(shownAddresses(), list);
        // The export report expects no failure and four addresses, then the import report for
        // four.
        QCOMPARE(boxes.texts(), (std::vector<std::string>{
                                    transferReportText(TransferKind::Export,
                                                       {TransferFailure::None, 0, 4}),
                                    imported(4)}));
        expectViewMatchesAccount();
    }

    void deletingThreeRowsOfASortedView() {
        const std::string stored = "dee@x.org,bob@x.org,eve@x.org,ann@x.org,cy@x.org";
        showPage({stored}, 1); // descending: eve, dee, cy, bob, ann
        QCOMPARE(rows(), (std::vector<std::string>{"eve@x.org", "dee@x.org", "cy@x.org",
                                                   "bob@x.org", "ann@x.org"}));
        // Rows 0, 2 and 4 of the descending view are eve, cy and ann, which are stored items 3, 5
        // and 4, so the delete must map view rows back to stored items.
        clickRow(0);
        clickRow(2, Qt::ControlModifier);
        clickRow(4, Qt::ControlModifier);
        QCOMPARE(list()->selectionModel()->selectedRows().size(), 3);

        MessageBoxes boxes;
        // The first question is answered Cancel and leaves the text as it was; the second question
        // gets the default Ok.
        boxes.answer(MessageAnswer::Cancel);
        button("addressDeleteButton")->click();
        QCOMPARE(shownAddresses(), stored);

        button("addressDeleteButton")->click();
        QCOMPARE(boxes.shown().size(), std::size_t(2));
        QCOMPARE(boxes.shown()[1].text, ProgramText("MSG_ADDRDEL"));
        QCOMPARE(boxes.shown()[1].buttons, MessageButtons::OkCancel);
        QCOMPARE(boxes.shown()[1].icon, MessageIcon::Question);
        // Only dee and bob remain, still in stored order, while the view keeps showing them
        // descending.
        QCOMPARE(shownAddresses(), std::string("dee@x.org,bob@x.org"));
        QCOMPARE(rows(), (std::vector<std::string>{"dee@x.org", "bob@x.org"}));
        expectViewMatchesAccount();
    }

    // The Delete key on the list asks the same question as the button; the default Ok answer
    // removes row 1.
    void theDeleteKeyAsksToo() {
        showPage({"a@x.org,b@y.org"});
        clickRow(1);
        MessageBoxes boxes;
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(shownAddresses(), std::string("a@x.org"));
        QCOMPARE(boxes.shown().size(), std::size_t(1));
    }

    void progressPopupOnlyAboveAThousand() {
        for (int count : {1000, 1001}) {
            showPage({listOf(count)});
            int popups = 0;
            // showPage's own reloadView ran before this connection, so only the second reload of
            // each round is counted, on that round's new page.
            connect(&page(), &AddressPage::progressPopupOpened, [&popups] { ++popups; });
            page().reloadView();
            QCOMPARE(popups, count > 1000 ? 1 : 0);
            QCOMPARE(page().model()->rowCount(), count);
            QVERIFY(page().isEnabled()); // the owner is given back
        }
    }

    void importFailuresLeaveTheAccountAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("failure"); // how the file fails
        QTest::addColumn<QString>("message");

        QTest::newRow("removed after it was chosen")
            << QByteArray("b@y.org\r\n") << "remove"
            << QString::fromStdString(importFailed("No such file or directory"));
        // The length of 21 keeps the embedded zero bytes that a C string would cut off; the
        // readable first line does not stop ERR_IMPORT3.
        QTest::newRow("binary file")
            << QByteArray("b@y.org\r\n\x89PNG\0\0\0\x0dIHDR", 21) << ""
            << QString::fromStdString(importFailed(ProgramText("ERR_IMPORT3")));
        QTest::newRow("no read permission")
            << QByteArray("b@y.org\r\n") << "lock"
            << QString::fromStdString(importFailed("Permission denied"));
    }

    void importFailuresLeaveTheAccountAlone() {
        QFETCH(QByteArray, content);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        if (failure == "lock" && ::geteuid() == 0)
            QSKIP("permissions do not bind the super-user");
        showPage({"a@x.org"});
        ScratchFolder folder;
        const std::string path = folder.write("list.csv", content.toStdString());
        MessageBoxes boxes;
        answerFileDialog(QString::fromStdString(path));
        // The file changes between the dialog and the reading.
        connect(&page(), &AddressPage::progressPopupOpened, [&] {
            if (failure == "remove")
                ::unlink(path.c_str());
            if (failure == "lock")
                ::chmod(path.c_str(), 0);
        });
        page().importAddresses();
        // Each failure keeps the old list and shows one Information box with the reason.
        QCOMPARE(shownAddresses(), std::string("a@x.org"));
        QCOMPARE(boxes.texts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(boxes.shown()[0].icon, MessageIcon::Information);
        expectViewMatchesAccount();
    }

    void exportToAFolderThatWentAway() {
        showPage({"a@x.org"});
        ScratchFolder folder;
        // file only builds the path; mkpath below creates the folder.
        const std::string subfolder = folder.file("gone");
        QVERIFY(QDir().mkpath(QString::fromStdString(subfolder)));
        MessageBoxes boxes;
        answerFileDialog(QString::fromStdString(subfolder + "/list.csv"));
        // The folder is removed once the popup opens, after the dialog has accepted the path, so
        // the writing finds no folder.
        connect(&page(), &AddressPage::progressPopupOpened, [&] { ::rmdir(subfolder.c_str()); });
        page().exportAddresses();
        QCOMPARE(boxes.texts(), std::vector<std::string>{exportFailed("No such file or directory")});
        // The failed export must not create the folder again.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(subfolder)));
    }

    void exportToAnUnwritableFolder() {
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the super-user");
        showPage({"a@x.org"});
        ScratchFolder folder;
        const std::string path = folder.write("list.csv", "old");
        MessageBoxes boxes;
        answerFileDialog(QString::fromStdString(path), Overwrite::Yes);
        connect(&page(), &AddressPage::progressPopupOpened,
                [&] { ::chmod(folder.path().c_str(), 0500); });
        page().exportAddresses();
        ::chmod(folder.path().c_str(), 0700);
        QCOMPARE(boxes.texts(), std::vector<std::string>{exportFailed("Permission denied")});
        QCOMPARE(readFile(path), std::string("old"));
    }

    // A full disk, as a file-size limit on this process for the one export.
    void exportToAFullDiskKeepsTheOldFile() {
        // 2000 addresses are far more than 4096 bytes and are above the 1000-row popup threshold,
        // so the popup signal that lowers the limit fires.
        showPage({listOf(2000)});
        ScratchFolder folder;
        const std::string path = folder.write("list.csv", "E-mail Address\r\nold@x.org\r\n");
        MessageBoxes boxes;
        answerFileDialog(QString::fromStdString(path), Overwrite::Yes);
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, going past the limit makes the write fail with an error instead of
        // ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only from the moment the dialog has closed and the writing begins.
        connect(&page(), &AddressPage::progressPopupOpened, [saved] {
            // Only the soft limit is lowered, so the hard limit still allows the saved value to be
            // set back later.
            rlimit small = saved;
            small.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
        page().exportAddresses();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(boxes.texts(), std::vector<std::string>{exportFailed("File too large")});
        QCOMPARE(readFile(path), std::string("E-mail Address\r\nold@x.org\r\n"));
        // One file is left: the old one, with no partial or temporary file beside it.
        QCOMPARE(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files).size(), 1);
    }

    void editorRules_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("row");  // selected row, -1: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusal"); // AddressProblem; None: taken

        const QString add = QString::fromStdString(ProgramText("UI_ADDR1"));
        const QString edit = QString::fromStdString(ProgramText("UI_ADDR2"));
        // None means the entry is accepted and no message is shown.
        const int taken = int(AddressProblem::None);
        // With no row selected, the box has the add title and an empty initial text; the address
        // is stored lower-cased.
        QTest::newRow("add, lower-cased") << "b@y.org" << -1 << "Ann@Example.ORG" << add << ""
                                          << "b@y.org,ann@example.org" << taken;
        QTest::newRow("add to an empty list") << "" << -1 << "ann@x.org" << add << ""
                                              << "ann@x.org" << taken;
        QTest::newRow("edit the selected row of the sorted view")
            << "cy@z.org,ann@x.org,bob@y.org" << 1 << "bea@y.org" << edit << "bob@y.org"
            << "cy@z.org,ann@x.org,bea@y.org" << taken;
        QTest::newRow("invalid keeps the old address")
            << "cy@z.org,ann@x.org" << 0 << "not-an-address" << edit << "ann@x.org"
            << "cy@z.org,ann@x.org" << int(AddressProblem::NotAnAddress);
        // An empty typed text makes the helper press Cancel.
        QTest::newRow("cancel changes nothing") << "ann@x.org" << 0 << "" << edit << "ann@x.org"
                                                << "ann@x.org" << taken;
        // Unlike a paste, adding by hand does not check the list, so the same address is stored
        // twice.
        QTest::newRow("duplicates are not looked for") << "ann@x.org" << -1 << "ann@x.org" << add
                                                       << "" << "ann@x.org,ann@x.org" << taken;
        // The forms mail programs copy give their address alone.
        QTest::newRow("name and address") << "b@y.org" << -1 << "Eve <Eve@Example.test>" << add
                                          << "" << "b@y.org,eve@example.test" << taken;
        // Editing replaces the selected address with the bracketed one; the quoted name and its
        // comma are dropped.
        QTest::newRow("quoted name, edited in")
            << "ann@x.org" << 0 << "\"Smith, Bob\" <bob@y.org>" << edit << "ann@x.org"
            << "bob@y.org" << taken;
        // Both the mailto: prefix and the ?subject part are removed.
        QTest::newRow("mailto link") << "" << -1 << "mailto:bob@y.org?subject=Hi" << add << ""
                                     << "bob@y.org" << taken;
        QTest::newRow("run-together text is refused")
            << "ann@x.org" << -1 << "<anna@example.test>dear" << add << "" << "ann@x.org"
            << int(AddressProblem::TextAfterAddress);
        // Words without brackets are refused as Blank, not as NotAnAddress.
        QTest::newRow("a name without brackets is refused")
            << "ann@x.org" << 0 << "Bob Smith bob@y.org" << edit << "ann@x.org" << "ann@x.org"
            << int(AddressProblem::Blank);
    }

    void editorRules() {
        QFETCH(QString, account);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, initial);
        QFETCH(QString, after);
        QFETCH(int, refusal);
        showPage({account.toStdString()});
        // showPage leaves a row selected, so the selection is cleared first; row -1 then really
        // means no selection.
        list()->clearSelection();
        if (row >= 0)
            clickRow(row);
        const auto problem = AddressProblem(refusal);
        const bool refused = problem != AddressProblem::None;
        MessageBoxes boxes;
        auto seen = std::make_shared<std::vector<InputBoxAnswer>>();
        // A refused entry comes back in the box as typed; that second box is cancelled.
        answerInputBoxesInTurn(seen, refused ? QStringList{typed, ""} : QStringList{typed});
        page().addOrEditAddress();
        // One box for an accepted or cancelled entry, two for a refusal.
        QCOMPARE(seen->size(), std::size_t(refused ? 2 : 1));
        QCOMPARE(seen->front().title, title);
        QCOMPARE(seen->front().initialText, initial);
        if (refused) {
            QCOMPARE(seen->back().title, title);
            QCOMPARE(seen->back().initialText, typed);
        }
        QCOMPARE(QString::fromStdString(shownAddresses()), after);
        // A refusal shows exactly the addressProblemText for its kind; every other row shows
        // nothing.
        QCOMPARE(boxes.texts(), refused ? std::vector<std::string>{addressProblemText(problem)}
                                        : std::vector<std::string>{});
        expectViewMatchesAccount();
    }

    void enterAndDoubleClickPressTheEditButton() {
        showPage({"ann@x.org,bob@y.org"});
        InputBoxAnswer byEnter;
        // An empty text cancels the box, so only its title and initial text are checked.
        answerInputBox(byEnter, "");
        list()->setFocus();
        // Enter on the list opens the editor for the current row, which is row 0 after showPage.
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(byEnter.shown);
        QCOMPARE(byEnter.initialText, QString("ann@x.org"));

        InputBoxAnswer byDoubleClick;
        answerInputBox(byDoubleClick, "");
        const QRect cell = list()->visualRect(page().model()->index(1, 0));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        // QTRY_VERIFY lets events run until the box has been seen, unlike the Enter case, which is
        // checked straight away.
        QTRY_VERIFY(byDoubleClick.shown);
        QCOMPARE(byDoubleClick.initialText, QString("bob@y.org"));

        // With editing off, neither gesture may open a box; after 50 ms of events no modal widget
        // is active.
        page().setEditingEnabled(false);
        QTest::keyClick(list(), Qt::Key_Return);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::qWait(50);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void sortToggleKeepsTheSelectedAddresses() {
        showPage({"cy@z.org,ann@x.org,bob@y.org,dee@w.org"});
        QCOMPARE(rows(), (std::vector<std::string>{"ann@x.org", "bob@y.org", "cy@z.org",
                                                   "dee@w.org"}));
        clickRow(0);
        clickRow(1, Qt::ControlModifier);
        QHeaderView* header = list()->horizontalHeader();
        // A click on the first header section toggles the sort as toggleSort does, and stores
        // emailSort 1.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionPosition(0) + 10, header->height() / 2));
        QCOMPARE(int(programSettings().emailSort), 1);
        QCOMPARE(rows(), (std::vector<std::string>{"dee@w.org", "cy@z.org", "bob@y.org",
                                                   "ann@x.org"}));
        QModelIndexList selected = list()->selectionModel()->selectedRows();
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected.size(), 2);
        // ann and bob, selected at rows 0 and 1, are now rows 3 and 2 of the descending view.
        QCOMPARE(selected[0].row(), 2);
        QCOMPARE(selected[1].row(), 3);
        QCOMPARE(list()->selectionModel()->currentIndex().row(), 2); // bob kept the focus
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

        // toggleSort flips back to ascending, stored as 0, and the header's sort indicator
        // follows.
        page().toggleSort();
        QCOMPARE(int(programSettings().emailSort), 0);
        QCOMPARE(rows().front(), std::string("ann@x.org"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void clearAsksAndEmptiesTheList() {
        showPage({"a@x.org,b@y.org"});
        MessageBoxes boxes;
        // The first question is answered Cancel; the second gets the default Ok.
        boxes.answer(MessageAnswer::Cancel);
        page().clearAddresses();
        QCOMPARE(shownAddresses(), std::string("a@x.org,b@y.org"));
        page().clearAddresses();
        QVERIFY(shownAddresses().empty());
        QCOMPARE(boxes.texts(), (std::vector<std::string>{ProgramText("MSG_ADDRCLEAR"),
                                                          ProgramText("MSG_ADDRCLEAR")}));
        expectViewMatchesAccount();
        page().clearAddresses(); // nothing to clear: no question
        QCOMPARE(boxes.shown().size(), std::size_t(2));

        // Adding to the cleared list stores only the new address, with no leading comma.
        InputBoxAnswer seen;
        answerInputBox(seen, "c@z.org");
        page().addOrEditAddress();
        QCOMPARE(shownAddresses(), std::string("c@z.org"));
    }

    void buttonsFollowTheSelection() {
        showPage({"a@x.org,b@y.org"});
        // showPage leaves a row selected, so the button reads as edit and Delete is enabled.
        QCOMPARE(button("addressEditButton")->text(),
                 QString::fromStdString(ProgramText("UI_ADDREDIT")));
        QVERIFY(button("addressDeleteButton")->isEnabled());
        QVERIFY(page().hasSelection());
        list()->clearSelection();
        QCOMPARE(button("addressEditButton")->text(),
                 QString::fromStdString(ProgramText("UI_ADDRADD")));
        QVERIFY(!button("addressDeleteButton")->isEnabled());

        // With editing off, a click still selects a row, but both buttons stay disabled, and paste
        // and clear change nothing and ask nothing.
        page().setEditingEnabled(false);
        clickRow(0);
        QVERIFY(!button("addressEditButton")->isEnabled());
        QVERIFY(!button("addressDeleteButton")->isEnabled());
        MessageBoxes boxes;
        QGuiApplication::clipboard()->setText("c@z.org");
        page().pasteAddresses();
        page().clearAddresses();
        QCOMPARE(shownAddresses(), std::string("a@x.org,b@y.org"));
        QVERIFY(boxes.shown().empty());
    }

    void reloadKeepsTheRememberedRow() {
        showPage({"a@x.org,b@y.org,c@z.org"});
        clickRow(2);
        AccountTable[1].Addresses = "a@x.org,b@y.org"; // the last row went away
        // Row 2 is gone; with two rows left, row 1 becomes current and selected.
        page().reloadView();
        QCOMPARE(list()->selectionModel()->currentIndex().row(), 1);
        QVERIFY(list()->selectionModel()->isRowSelected(1, {}));

        CurrentAccount = 0; // the empty configuration: no rows, nothing selected
        page().reloadView();
        QCOMPARE(page().model()->rowCount(), 0);
        QVERIFY(!page().hasSelection());
        expectViewMatchesAccount();
    }

    void anotherAccountNeverShowsThroughTheOldView() {
        showPage({"ann@x.org,bob@y.org", "cy@z.org"});
        CurrentAccount = 2; // switched, not yet reloaded
        QCOMPARE(page().model()->data(page().model()->index(0, 0)).toString(), QString());
        page().reloadView();
        QCOMPARE(rows(), std::vector<std::string>{"cy@z.org"});
    }
};

QTEST_MAIN(AddressPageTest)
#include "address_page_test.moc"
