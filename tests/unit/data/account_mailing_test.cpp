// The accounts' mailing options kept in the settings file beside the accounts
// file: what survives a save and a load, renames and deletes, ids that collide,
// and settings files that hold nothing of ours.
#include "data/account_mailing.h"
#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/backup_file.h"
#include "data/ini_file.h"
#include "data_file_helpers.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using testing::readFile;
using testing::sampleAccount;
using testing::ScratchFolder;
using testing::writeFile;

MailingOptions fullOptions() {
    return {"https://example.org/leave?id={email}", "leave@example.org", "example.org",
            "news2026", "/home/ann/keys/news.pem"};
}

class AccountMailing : public ::testing::Test {
protected:
    void SetUp() override { resetAccountTable(); }
    void TearDown() override { resetAccountTable(); }

    std::string accountsPath() const { return m_folder.file("postvane.dat"); }
    std::string settingsPath() const { return m_folder.file("postvane.ini"); }

    std::vector<Account> saveAndLoad() {
        EXPECT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
        LoadedAccounts loaded = readAccountsFile(accountsPath());
        EXPECT_TRUE(loaded.read);
        return std::move(loaded.accounts);
    }

    ScratchFolder m_folder;
};

TEST_F(AccountMailing, OptionsSurviveASaveAndALoad) {
    struct Case {
        MailingOptions options;
    };
    const Case cases[] = {
        {fullOptions()},
        {{"https://example.org/u", "", "", "", ""}},
        {{"", "", "example.org", "s1", "/keys/with blank/key.pem"}},
        {{" \"quoted\" ", "", "", "", "$KEY$"}}, // blanks, quotes and "$" stay text
    };
    for (const Case& entry : cases) {
        resetAccountTable();
        AccountTable.push_back(sampleAccount("Club"));
        AccountTable.back().Mailing = entry.options;
        const std::vector<Account> loaded = saveAndLoad();
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].Mailing, entry.options);
        EXPECT_NE(accountId(loaded[0]), 0u);
    }
}

TEST_F(AccountMailing, TheKeyIsNeverStoredOnlyItsPath) {
    writeFile(m_folder.file("news.pem"), "-----BEGIN PRIVATE KEY-----\nSECRETBYTES\n");
    AccountTable.push_back(sampleAccount("Club"));
    AccountTable.back().Mailing.DkimKeyPath = m_folder.file("news.pem");
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    const std::string settings = readFile(settingsPath()).value_or("");
    EXPECT_NE(settings.find(m_folder.file("news.pem")), std::string::npos);
    EXPECT_EQ(settings.find("SECRETBYTES"), std::string::npos);
    EXPECT_EQ(readFile(accountsPath()).value_or("").find("news.pem"), std::string::npos);
}

TEST_F(AccountMailing, RenamesKeepAndDeletesRemoveTheSection) {
    AccountTable.push_back(sampleAccount("One"));
    AccountTable.push_back(sampleAccount("Two"));
    AccountTable[1].Mailing = fullOptions();
    AccountTable[2].Mailing.UnsubscribeMail = "two@example.org";
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    const std::uint64_t firstId = accountId(AccountTable[1]);
    const std::uint64_t secondId = accountId(AccountTable[2]);

    AccountTable[1].Name = "One renamed";
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    EXPECT_EQ(accountId(AccountTable[1]), firstId);
    EXPECT_EQ(readAccountsFile(accountsPath()).accounts[0].Mailing, fullOptions());

    AccountTable.erase(AccountTable.begin() + 1);
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    const std::vector<std::string> sections = ini::sectionNames(settingsPath());
    EXPECT_EQ(std::count(sections.begin(), sections.end(), mailingSectionName(firstId)), 0);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), mailingSectionName(secondId)), 1);

    AccountTable[1].Mailing = {}; // options cleared: the section goes, the id stays
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    EXPECT_TRUE(ini::sectionNames(settingsPath()).empty());
    EXPECT_EQ(accountId(AccountTable[1]), secondId);
}

TEST_F(AccountMailing, CollidingIdsAreDrawnAgain) {
    AccountTable.push_back(sampleAccount("One"));
    AccountTable.push_back(sampleAccount("Copy"));
    for (std::size_t index : {1u, 2u}) {
        setAccountId(AccountTable[index], 0x1234);
        AccountTable[index].Mailing.UnsubscribeMail = "list" + std::to_string(index) + "@x.org";
    }
    const std::vector<Account> loaded = saveAndLoad();
    EXPECT_EQ(accountId(loaded[0]), 0x1234u);
    EXPECT_NE(accountId(loaded[1]), 0x1234u);
    EXPECT_EQ(loaded[0].Mailing.UnsubscribeMail, "list1@x.org");
    EXPECT_EQ(loaded[1].Mailing.UnsubscribeMail, "list2@x.org");
}

TEST_F(AccountMailing, OtherSettingsStayAndNoFileIsMadeForNothing) {
    AccountTable.push_back(sampleAccount("Plain"));
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));

    writeFile(settingsPath(), "[Settings]\r\nLastTab=2\r\n[Mailing 00000000000000AB]\r\n"
                              "UnsubscribeMail=orphan@example.org\r\n");
    AccountTable[1].Mailing.DkimDomain = "example.org";
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    EXPECT_EQ(ini::readKey(settingsPath(), "Settings", "LastTab"), "2");
    EXPECT_FALSE(ini::readKey(settingsPath(), "Mailing 00000000000000AB", "UnsubscribeMail"));
    EXPECT_EQ(ini::readKey(settingsPath(), mailingSectionName(accountId(AccountTable[1])),
                           "DkimDomain"),
              "example.org");
}

TEST_F(AccountMailing, ABackupBringsAccountsAndOptionsBackTogether) {
    AccountTable.push_back(sampleAccount("Club"));
    AccountTable[1].Mailing = fullOptions();
    const DataFilePaths paths{settingsPath(), accountsPath()};
    const std::string backup = m_folder.file("all.pvb");
    ASSERT_EQ(backupData(backup, paths,
                         [this] { return saveAccounts(accountsPath()) == SaveOutcome::Written; }),
              kBackupDone);

    AccountTable[1].Mailing = {}; // changed after the backup, and saved
    ASSERT_EQ(saveAccounts(accountsPath()), SaveOutcome::Written);
    ASSERT_EQ(readAccountsFile(accountsPath()).accounts[0].Mailing, MailingOptions{});

    bool reloaded = false;
    ASSERT_EQ(restoreBackup(backup, paths, [&reloaded] { reloaded = true; }), kBackupDone);
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(readAccountsFile(accountsPath()).accounts[0].Mailing, fullOptions());
}

TEST(AccountMailingPaths, TheSettingsFileSitsBesideTheAccountsFile) {
    EXPECT_EQ(settingsPathBeside("/home/ann/data/postvane.dat"), "/home/ann/data/postvane.ini");
    EXPECT_EQ(settingsPathBeside("postvane.dat"), "postvane.ini");
}

} // namespace
} // namespace postvane
