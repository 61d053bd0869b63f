// The Options page through the real main window: accounts made, named, renamed
// and deleted by typing into the page and using the commands, and what survives
// a restart.
#include "data/accounts_file.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "pages/config_page.h"
#include "proplist/property_list.h"
#include "support/scratch_folder.h"
#include "ui/event_hooks.h"
#include "ui/gui_text.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include "widget/ui/modal_helper.h"
#include "widget/ui/typing_helper.h"
#include "window_fixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <memory>

using namespace postvane;
using namespace window_test;

class ConfigPageTest : public QObject {
    Q_OBJECT

private:
    test_support::ScratchFolder m_folder;
    std::unique_ptr<MainWindow> m_window;

    MainWindow& openWindow() {
        if (m_window)
            m_window->hide();
        m_window = std::make_unique<MainWindow>();
        m_window->loadAccounts();
        m_window->show();
        settle();
        return *m_window;
    }

    PropertyList* list() { return m_window->configPage()->propertyList(); }

    int item(const char* key) { return list()->model().findItemByKey(key); }

    std::string shown(const char* key) { return list()->valueDisplayText(item(key)); }

    void choose(int index) {
        m_window->accountList()->setCurrentRow(rowOf(index));
        settle();
    }

    int rowOf(int index) {
        for (int row = 0; row < m_window->accountList()->count(); ++row)
            if (m_window->accountList()->accountAtRow(row) == index)
                return row;
        return -1;
    }

    // Types `text` over the item's value the way a user does: the editor opens,
    // the old text is replaced, Enter accepts.
    void type(const char* key, const QString& text) {
        m_window->selectTab(2);
        QCOMPARE(list()->editItem(item(key)), 1);
        QLineEdit* editor = list()->editors().textEditor();
        if (!editor->isVisible())
            editor = list()->editors().pathEditor(); // a file item
        QVERIFY(editor->isVisible());
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        postvane::test::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    static std::string readWhole(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), {});
    }

    std::vector<std::string> namesInFile() {
        std::vector<std::string> names;
        const std::vector<Account> kept = AccountTable;
        const int current = CurrentAccount;
        loadAccounts(accountsFilePath(), {});
        for (std::size_t index = 1; index < AccountTable.size(); ++index)
            names.push_back(AccountTable[index].Name.str());
        AccountTable = kept;
        CurrentAccount = current;
        return names;
    }

private slots:
    void initTestCase() {
        prepareWindowTests();
    }

    void init() {
        useFreshDataFolder(m_folder.path());
        openWindow();
    }

    void cleanup() {
        m_window->hide();
        m_window.reset();
        resetAccountTable();
        CurrentAccount = 0;
    }

    void theSelectedAccountIsShown() {
        choose(2);
        QCOMPARE(shown("/Name"), sampleAccounts()[1].Name.str());
        QCOMPARE(shown("/Server"), std::string("mail.example.net:587"));
        QCOMPARE(shown("/UserName"), std::string("vorstand"));
        QCOMPARE(shown("/Auth"), std::string("AUTH LOGIN"));
        QCOMPARE(shown("/Headers"), std::string("No custom headers defined."));
        choose(1);
        QCOMPARE(shown("/Headers"),
                 std::string("There are 1 custom headers defined for this account."));
        QVERIFY(shown("/Password").find("secret") == std::string::npos);
    }

    void everyStoredAuthenticationChoiceIsShown() {
        const char* const expected[] = {"(Only when required)", "(Never authenticate)",
                                        "AUTH LOGIN", "AUTH PLAIN", "CRAM-MD5"};
        for (std::uint8_t auth = 0; auth < 5; ++auth) {
            AccountTable[3].Auth = auth;
            choose(3);
            QCOMPARE(shown("/Auth"), std::string(expected[auth]));
            choose(1);
        }
    }

    void aServerOnTheNewAccountAloneCreatesNothing() {
        choose(0);
        type("/Server", "smtp.example.org");
        QCOMPARE(AccountTable.size(), std::size_t(4));
        choose(2);
        QCOMPARE(AccountTable.size(), std::size_t(4));
        QCOMPARE(m_window->accountList()->count(), 4);
        QCOMPARE(AccountTable[0].Server.str(), std::string("smtp.example.org"));
        choose(0);
        QCOMPARE(shown("/Server"), std::string("smtp.example.org"));
    }

    void aNameOnTheNewAccountCreatesTheLastAccount() {
        choose(0);
        type("/Server", "smtp.example.org");
        type("/Name", "Newcomers");
        QCOMPARE(AccountTable.size(), std::size_t(5));
        QCOMPARE(CurrentAccount, 4);
        QCOMPARE(AccountTable[4].Name.str(), std::string("Newcomers"));
        QCOMPARE(AccountTable[4].Server.str(), std::string("smtp.example.org"));
        QVERIFY(isEmptySlot(AccountTable[0]));
        AccountList* accounts = m_window->accountList();
        QCOMPARE(accounts->count(), 5);
        QCOMPARE(accounts->selectedAccount(), 4);
        QCOMPARE(accounts->item(4)->text(), QString("Newcomers"));
        QVERIFY(m_window->commandAction(kSendMailout)->isEnabled());
        choose(0);
        QCOMPARE(shown("/Name"), std::string());
        QCOMPARE(shown("/Server"), std::string());
        QVERIFY(!m_window->commandAction(kSendMailout)->isEnabled());
    }

    // Any script typed into a text item is kept (never "?"), shown by characters,
    // stored as UTF-8 and survives a restart; a field's limit counts UTF-8 bytes
    // and the editor stops at it before a character would be cut.
    void typedTextInAnyScriptIsKeptAndLimitedByBytes() {
        const QString name = QString::fromUtf8("\xc5\x81\xc3\xb3\x64\xc5\xba Ch\xc3\xb3r");
        choose(0);
        type("/Name", name);
        QCOMPARE(AccountTable[4].Name.str(), name.toStdString());
        QCOMPARE(m_window->accountList()->item(rowOf(4))->text(), name);
        QCOMPARE(shown("/Name"), name.toStdString());
        type("/FromName", QString::fromUtf8("\xce\xa7\xce\xbf\xcf\x81\xcf\x89\xce\xb4\xce\xaf\xce\xb1"));
        QCOMPARE(AccountTable[4].FromName.str(), std::string("\xce\xa7\xce\xbf\xcf\x81\xcf\x89\xce\xb4\xce\xaf\xce\xb1"));

        // 70 two-byte letters: the 127 bytes of the field hold 63 of them.
        type("/Server", QString(70, QChar(0x0142)));
        QCOMPARE(AccountTable[4].Server.str().size(), std::size_t(126));
        QCOMPARE(QString::fromStdString(AccountTable[4].Server.str()), QString(63, QChar(0x0142)));

        QVERIFY(m_window->exitProgram());
        QCOMPARE(namesInFile().back(), name.toStdString());
    }

    void anAccountLeftWithoutANameGetsOne() {
        choose(3);
        type("/Name", "");
        QCOMPARE(AccountTable[3].Name.str(), std::string("Unnamed Account #3"));
        QCOMPARE(shown("/Name"), std::string("Unnamed Account #3"));
        QCOMPARE(m_window->accountList()->item(rowOf(3))->text(), QString("Unnamed Account #3"));
        QVERIFY(m_window->commandAction(kDeleteAccount)->isEnabled());
    }

    void aRenameShowsInTheList() {
        choose(2);
        type("/Name", "Choir");
        QCOMPARE(m_window->accountList()->item(rowOf(2))->text(), QString("Choir"));
    }

    void aNamedAccountWithoutServerCanBeSent() {
        choose(3);
        type("/Server", "");
        QVERIFY(m_window->commandAction(kSendMailout)->isEnabled());
        QVERIFY(m_window->commandAction(kTestMailout)->isEnabled());
    }

    void hiddenFieldsSurviveTheWriteBack() {
        AccountTable[1].Secure = 2;
        AccountTable[1].TestAddress = "me@example.org";
        choose(1);
        type("/FromName", "PostVane News");
        choose(2);
        QCOMPARE(AccountTable[1].Secure, std::uint8_t(2));
        QCOMPARE(AccountTable[1].TestAddress.str(), std::string("me@example.org"));
        QCOMPARE(AccountTable[1].FromName.str(), std::string("PostVane News"));
        QCOMPARE(AccountTable[1].Messages.size(), std::size_t(2));
        QCOMPARE(AccountTable[1].Addresses, sampleAccounts()[0].Addresses);
    }

    // The security item shows the stored choice, and a scheme prefix typed into
    // the server text chooses it.
    void theSecurityItemFollowsTheServerPrefix() {
        AccountTable[1].Secure = 1;
        choose(1);
        QCOMPARE(shown("/Secure"), std::string("STARTTLS"));
        type("/Server", "smtps://mail.example.org");
        QCOMPARE(shown("/Secure"), std::string("SSL/TLS"));
        choose(2);
        QCOMPARE(AccountTable[1].Secure, std::uint8_t(2));
        choose(0);
        QCOMPARE(shown("/Secure"), std::string("STARTTLS")); // a new account's default
    }

    void theHeadersButtonOpensTheDialogAndCancelKeepsEveryHeader() {
        for (int number = 1; number <= 12; ++number)
            AccountTable[3].Headers.push_back(
                {"X-Line-" + std::to_string(number), "value " + std::to_string(number)});
        const std::vector<CustomHeader> before = AccountTable[3].Headers;
        choose(3);
        QCOMPARE(shown("/Headers"),
                 std::string("There are 12 custom headers defined for this account."));
        m_window->selectTab(2);
        bool opened = false;
        postvane::test::whenModalAppears<QDialog>([&](QDialog* dialog) {
            opened = true;
            dialog->reject();
        });
        QCOMPARE(list()->editItem(item("/Headers")), 1);
        QPushButton* button = list()->editors().button();
        QVERIFY(button->isVisible());
        button->click();
        settle();
        QVERIFY(opened);
        choose(1);
        QCOMPARE(AccountTable[3].Headers.size(), before.size());
        for (std::size_t index = 0; index < before.size(); ++index) {
            QCOMPARE(AccountTable[3].Headers[index].Name, before[index].Name);
            QCOMPARE(AccountTable[3].Headers[index].Value, before[index].Value);
        }
    }

    void deletingTheNewAccountDoesNothing() {
        MessageBoxScript boxes;
        choose(0);
        m_window->runCommand(kDeleteAccount);
        QVERIFY(boxes.asked.empty());
        QCOMPARE(m_window->accountList()->count(), 4);
    }

    void deletingAsksAndCancelKeepsTheAccount() {
        MessageBoxScript boxes;
        boxes.answers = {MessageAnswer::Cancel};
        choose(2);
        m_window->runCommand(kDeleteAccount);
        // The question names the account.
        QCOMPARE(boxes.asked,
                 std::vector<std::string>{replacePlaceholder(ProgramText("MSG_DELACC"), "account",
                                                             AccountTable[2].Name.str())});
        QCOMPARE(m_window->accountList()->count(), 4);
        QCOMPARE(CurrentAccount, 2);
    }

    void aDeletedAccountIsGoneAfterARestart() {
        MessageBoxScript boxes;
        choose(2);
        m_window->runCommand(kDeleteAccount);
        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QCOMPARE(CurrentAccount, 0);
        QCOMPARE(m_window->accountList()->count(), 3);
        QCOMPARE(m_window->accountList()->selectedAccount(), 0);
        QCOMPARE(shown("/Name"), std::string());
        QVERIFY(m_window->exitProgram());
        const std::vector<std::string> expected = {sampleAccounts()[0].Name.str(),
                                                   sampleAccounts()[2].Name.str()};
        QCOMPARE(namesInFile(), expected);
        openWindow();
        QCOMPARE(AccountTable.size(), std::size_t(3));
        QCOMPARE(m_window->accountList()->count(), 3);
        QCOMPARE(m_window->accountList()->item(2)->text(), toQString(expected[1]));
    }

    void accountsSurviveARestartByteForByte() {
        choose(0);
        type("/Name", "Fresh");
        QVERIFY(m_window->exitProgram());
        std::ifstream first(accountsFilePath(), std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(first)), {});
        openWindow();
        QVERIFY(m_window->exitProgram());
        std::ifstream second(accountsFilePath(), std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(second)), {});
        QCOMPARE(after.size(), before.size());
        QVERIFY(after == before);
        QCOMPARE(namesInFile().back(), std::string("Fresh"));
    }

    // The unsubscribe and DKIM items: typed values reach the account, the check
    // item says what the mailout would, and everything but the key itself
    // survives a restart - with the accounts file's records unchanged in size.
    void mailingOptionsAreKeptPerAccountWithTheirCheck() {
        const std::string keyPath = m_folder.path() + "/news.pem";
        std::ofstream(keyPath) << "-----BEGIN PRIVATE KEY-----\n"
                                  "MC4CAQAwBQYDK2VwBCIEIDgeFClUl0lFcVwdKNV5Tc8V7fNzEfzMcnxqMDHliGCN\n"
                                  "-----END PRIVATE KEY-----\n";
        choose(2);
        QCOMPARE(shown("/MailCheck"), ProgramText("UI_DKIMOFF"));
        type("/UnsubscribeUrl", "http://example.org/leave");
        QCOMPARE(shown("/MailCheck"),
                 replacePlaceholder(ProgramText("ERR_SENDUNSUBURL"), "url",
                                    "http://example.org/leave"));
        type("/UnsubscribeUrl", "https://example.org/leave?id=7");
        type("/UnsubscribeMail", "leave@example.org");
        type("/DkimDomain", "example.org");
        QCOMPARE(shown("/MailCheck"), ProgramText("ERR_SENDDKIM"));
        type("/DkimSelector", "news2026");
        type("/DkimKey", QString::fromStdString(m_folder.path() + "/missing.pem"));
        QCOMPARE(shown("/MailCheck"),
                 replacePlaceholder(ProgramText("ERR_SENDDKIMREAD"), "file",
                                    m_folder.path() + "/missing.pem"));
        type("/DkimKey", QString::fromStdString(keyPath));
        QCOMPARE(shown("/MailCheck"),
                 replacePlaceholder(ProgramText("UI_DKIMREADY"), "algorithm", "ed25519-sha256"));
        const MailingOptions expected{"https://example.org/leave?id=7", "leave@example.org",
                                      "example.org", "news2026", keyPath};
        choose(1); // the page is written back
        QCOMPARE(AccountTable[2].Mailing, expected);
        QVERIFY(AccountTable[1].Mailing.empty());
        choose(2);
        type("/Name", "Renamed club");
        QVERIFY(m_window->exitProgram());

        const std::string dat = readWhole(accountsFilePath());
        QVERIFY(dat.find("example.org/leave") == std::string::npos);
        const std::string ini = readWhole(settingsFilePath());
        QVERIFY(ini.find(keyPath) != std::string::npos);
        QVERIFY(ini.find("MC4CAQAw") == std::string::npos); // the path, never the key

        openWindow();
        QCOMPARE(AccountTable[2].Name.str(), std::string("Renamed club"));
        QCOMPARE(AccountTable[2].Mailing, expected);
        QVERIFY(AccountTable[1].Mailing.empty());
        choose(2);
        QCOMPARE(shown("/DkimKey"), keyPath);
        QCOMPARE(shown("/MailCheck"),
                 replacePlaceholder(ProgramText("UI_DKIMREADY"), "algorithm", "ed25519-sha256"));
        choose(1);
        QCOMPARE(shown("/UnsubscribeUrl"), std::string());
    }

    void theOptionsOfADeletedAccountGoWithIt() {
        AccountTable[2].Mailing.UnsubscribeMail = "leave@example.org";
        MessageBoxScript boxes;
        choose(2);
        m_window->runCommand(kDeleteAccount);
        QVERIFY(m_window->exitProgram());
        QVERIFY(readWhole(settingsFilePath()).find("leave@example.org") == std::string::npos);
        openWindow();
        for (const Account& account : AccountTable)
            QVERIFY(account.Mailing.empty());
    }

    void labelsFollowTheLanguage() {
        setCurrentLanguageCode("de");
        m_window->applyTexts();
        PropertyItem request;
        char label[260] = {};
        request.mask = PRPF_LABEL;
        request.label = label;
        request.labelSize = sizeof label;
        QCOMPARE(list()->getItem(item("/Name"), &request), 1);
        QCOMPARE(std::string(label), ProgramText("UI_CFGNAME"));
        QVERIFY(std::string(label) != "Account Name");
        QCOMPARE(m_window->tabControl()->tabText(2), toQString(ProgramText("UI_TAB3")));
        choose(3);
        AccountTable[3].Auth = 0;
        choose(1);
        choose(3);
        QCOMPARE(shown("/Auth"), ProgramText("UI_AUTHAUTO"));
        setCurrentLanguageCode("");
    }
};

QTEST_MAIN(ConfigPageTest)
#include "config_page_test.moc"
