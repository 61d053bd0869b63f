// Backup and restore of the data files: the backup layout, the round trip with
// the account state and the address fields, and backups that must change nothing.
#include "data/account_state.h"
#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/accounts_format.h"
#include "data/backup_file.h"
#include "data/field_store.h"
#include "data/settings.h"
#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace postvane {
namespace {

using testing::expectSameAccount;
using testing::readFile;
using testing::sampleAccount;
using testing::ScratchFolder;
using testing::writeFile;

// Each test gets a scratch data folder and an empty account table with account 0 selected.
// m_backup is built from m_elsewhere, which works because m_elsewhere is declared first and
// members are initialized in declaration order.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(m_data.path());
        // The paths are taken after setDataFolder, so both name files inside the scratch folder.
        m_paths = {settingsFilePath(), accountsFilePath()};
        resetAccountTable();
        CurrentAccount = 0;
    }
    void TearDown() override {
        resetAccountTable();
        // Clears the data folder so no later test writes into this test's scratch folder.
        setDataFolder({});
    }

    // resetAccountTable leaves one entry at index 0, so the three samples sit at 1 to 3.
    // LastAccount=2 and LastTab=1 are the values the restore tests expect back.
    void saveSampleData() {
        resetAccountTable();
        for (const char* name : {"first", "second", "third"})
            AccountTable.push_back(sampleAccount(name));
        ASSERT_EQ(saveAccounts(m_paths.accountsFile), SaveOutcome::Written);
        writeFile(m_paths.settingsFile, "[Settings]\r\nLastAccount=2\r\nLastTab=1\r\n");
    }

    ScratchFolder m_data;
    ScratchFolder m_elsewhere;
    DataFilePaths m_paths;
    std::string m_backup = m_elsewhere.file("all.pvb");
};

// The layout is the 8-byte signature, then the accounts image's length as four bytes with the low
// byte first (11 here, the length of "PVDAT101abc"), then that image, then the settings to the
// end: 8 + 4 + 11 + 12 = 35 bytes.
TEST(BackupFormat, SignatureLengthThenBothFiles) {
    const auto bytes = encodeBackup("PVDAT101abc", "[Settings]\r\n");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string("PVB.FILE\x0b\0\0\0PVDAT101abc[Settings]\r\n", 35));
    // With both images empty, only the signature and a zero length remain: 12 bytes.
    const auto empty = encodeBackup("", "");
    EXPECT_EQ(*empty, std::string("PVB.FILE\0\0\0\0", 12));
}

TEST(BackupFormat, DecodingChecksSignatureLengthAndTheAccountsImage) {
    const std::string accounts = encodeAccountsFile({Account{}, sampleAccount("a")})->bytes;
    const std::string good = *encodeBackup(accounts, "ini");
    // A message count with no message data left is read as 0, not as damage.
    std::string countWithoutData = encodeAccountsFile({Account{}, sampleAccount("a"),
                                                       Account{}, sampleAccount("c")})
                                       ->bytes;
    // A 912-byte block is built by hand and inserted at afterFirst with one zero byte after it,
    // and byte 8 is set to 3. decodeAccountsFile must still return three accounts; the "a count
    // without data" case below relies on this.
    std::string second(912, '\0');
    second.replace(0, 4, std::string("\x01\0\0\0", 4));
    second.replace(4, 1, "b");
    second.replace(904, 4, std::string("\x02\0\0\0", 4));
    const std::size_t afterFirst = 12 + 912 + accountDataLength(sampleAccount("a"));
    countWithoutData.insert(afterFirst, second + '\0');
    countWithoutData[8] = 3;
    ASSERT_EQ(decodeAccountsFile(countWithoutData).accounts.size(), 3u);
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    // A signature shorter than 8 bytes, including an empty file, is a bad signature. After a right
    // signature, the result is invalid for missing length bytes, for a length past the end, or for
    // an accounts image the accounts decoder refuses. A PVDAT101 image is accepted; a PVDAT103
    // image is not.
    const std::vector<Case> cases = {
        {"whole", good, kBackupDone},
        {"no accounts", *encodeBackup("", "ini"), kBackupDone},
        {"nothing at all", *encodeBackup("", ""), kBackupDone},
        {"wrong signature", "PVB.FILX" + good.substr(8), kBackupBadSignature},
        {"short signature", "PVB.", kBackupBadSignature},
        {"empty file", "", kBackupBadSignature},
        {"no length", "PVB.FILE\x01", kBackupInvalid},
        {"length beyond the file", good.substr(0, good.size() - 10), kBackupInvalid},
        {"accounts not whole", *encodeBackup(accounts.substr(0, 900), ""), kBackupInvalid},
        {"accounts not ours", *encodeBackup("PVDAT103" + accounts.substr(8), ""), kBackupInvalid},
        {"accounts of the older format", *encodeBackup("PVDAT101" + accounts.substr(8), ""),
         kBackupDone},
        {"a count without data", *encodeBackup(countWithoutData, ""), kBackupDone},
    };
    for (const Case& c : cases) {
        const DecodedBackup decoded = decodeBackup(c.bytes);
        EXPECT_EQ(decoded.result, c.result) << c.what;
    }
    // Decoding gives back exactly the bytes that were encoded.
    const DecodedBackup decoded = decodeBackup(good);
    EXPECT_EQ(decoded.images.accounts, accounts);
    EXPECT_EQ(decoded.images.settings, "ini");
}

// The table is cleared and one unrelated account is saved in between, so only the restore can
// bring back the sample accounts, LastAccount and LastTab.
TEST_F(BackupTest, BackupThenRestoreGivesBackAccountsAndAccountState) {
    saveSampleData();
    int saves = 0;
    // The save routine runs first: what it writes is what the backup holds.
    const auto saveEverything = [&] {
        ++saves;
        AccountTable.push_back(sampleAccount("fourth"));
        return saveAccounts(m_paths.accountsFile) == SaveOutcome::Written;
    };
    ASSERT_EQ(backupData(m_backup, m_paths, saveEverything), kBackupDone);
    EXPECT_EQ(saves, 1);
    struct stat info {};
    ASSERT_EQ(::stat(m_backup.c_str(), &info), 0);
    // The backup file is created readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string savedAccounts = *readFile(m_paths.accountsFile);
    const std::string savedSettings = *readFile(m_paths.settingsFile);

    // Everything changes afterwards ...
    resetAccountTable();
    AccountTable.push_back(sampleAccount("other"));
    ASSERT_EQ(saveAccounts(m_paths.accountsFile), SaveOutcome::Written);
    writeFile(m_paths.settingsFile, "[Settings]\r\nLastAccount=0\r\nLastTab=0\r\n");
    CurrentAccount = 0;

    // ... and the restore brings it back, account state included.
    int lastTab = -1;
    // loadAccountState fills the table from the restored accounts file, sets CurrentAccount from
    // LastAccount (2), and returns LastTab (1). The 3 is the highest tab it may return.
    const auto reload = [&] { lastTab = loadAccountState({}, 3); };
    ASSERT_EQ(restoreBackup(m_backup, m_paths, reload), kBackupDone);
    EXPECT_EQ(readFile(m_paths.accountsFile), savedAccounts);
    EXPECT_EQ(readFile(m_paths.settingsFile), savedSettings);
    // Five entries: index 0, the three samples, and "fourth" added by the save routine.
    ASSERT_EQ(AccountTable.size(), 5u);
    expectSameAccount(AccountTable[1], sampleAccount("first"));
    expectSameAccount(AccountTable[4], sampleAccount("fourth"));
    EXPECT_EQ(CurrentAccount, 2);
    EXPECT_EQ(lastTab, 1);
}

TEST_F(BackupTest, TheRestoreQuestionHearsTheAccountCountAndADeclineChangesNothing) {
    saveSampleData();
    ASSERT_EQ(backupData(m_backup, m_paths, {}), kBackupDone);
    writeFile(m_paths.accountsFile, "accounts of today");
    writeFile(m_paths.settingsFile, "settings of today");
    std::vector<std::uint32_t> asked;
    bool reloaded = false;
    const auto decline = [&](std::uint32_t accounts) {
        asked.push_back(accounts);
        return false;
    };
    // restoreBackup takes the path, the data paths, a reload callback, a save callback (empty
    // here) and a question. The question hears 3, the sample accounts in the backup; answering
    // false leaves both files and the table untouched.
    EXPECT_EQ(restoreBackup(
                  m_backup, m_paths, [&] { reloaded = true; }, {}, decline),
              kBackupCancelled);
    EXPECT_EQ(asked, std::vector<std::uint32_t>{3});
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(readFile(m_paths.accountsFile), "accounts of today");
    EXPECT_EQ(readFile(m_paths.settingsFile), "settings of today");
    // A file that is no backup is refused before anyone is asked.
    writeFile(m_backup, "not a backup");
    // The signature is checked before the question, so asked still holds one entry.
    EXPECT_EQ(restoreBackup(m_backup, m_paths, {}, {}, decline), kBackupBadSignature);
    EXPECT_EQ(asked.size(), 1u);
    // Empty bytes count as a backup of 0 accounts.
    EXPECT_EQ(backupAccountCount(""), 0u);
}

// With no accounts file, the backup holds a zero length and the settings. Restoring it rewrites
// only the settings file, leaves the accounts file as it is, and still calls reload.
TEST_F(BackupTest, BackupWithoutAccountsRestoresOnlyTheSettings) {
    writeFile(m_paths.settingsFile, "[Settings]\r\nLastTab=2\r\n");
    ASSERT_EQ(backupData(m_backup, m_paths, {}), kBackupDone);
    EXPECT_EQ(readFile(m_backup),
              std::string("PVB.FILE\0\0\0\0", 12) + "[Settings]\r\nLastTab=2\r\n");

    saveSampleData();
    const std::string accounts = *readFile(m_paths.accountsFile);
    bool reloaded = false;
    ASSERT_EQ(restoreBackup(m_backup, m_paths, [&] { reloaded = true; }), kBackupDone);
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(readFile(m_paths.accountsFile), accounts);
    EXPECT_EQ(readFile(m_paths.settingsFile), "[Settings]\r\nLastTab=2\r\n");
}

// A save routine that returns false stops the backup with kBackupSaveFailed, and the older backup
// at that path keeps its bytes.
TEST_F(BackupTest, AFailedSaveStopsTheBackup) {
    saveSampleData();
    writeFile(m_backup, "an older backup");
    EXPECT_EQ(backupData(m_backup, m_paths, [] { return false; }), kBackupSaveFailed);
    EXPECT_EQ(readFile(m_backup), "an older backup");
}

// A backup without accounts leaves the accounts file on disk, which the reload then reads. steps
// shows that save runs before reload, so the account held only in memory reaches the file and
// comes back as entry 4.
TEST_F(BackupTest, ARestoreWithoutAccountsSavesTheAccountsHeldFirst) {
    writeFile(m_paths.settingsFile, "[Settings]\r\nLastTab=2\r\n");
    ASSERT_EQ(backupData(m_backup, m_paths, {}), kBackupDone);
    saveSampleData();
    // An edit made since the last save lives only in memory ...
    AccountTable.push_back(sampleAccount("typed since"));
    std::vector<std::string> steps;
    const auto save = [&] {
        steps.push_back("save");
        return saveAccounts(m_paths.accountsFile) == SaveOutcome::Written;
    };
    const auto reload = [&] {
        steps.push_back("reload");
        loadAccountState({}, 3);
    };
    ASSERT_EQ(restoreBackup(m_backup, m_paths, reload, save), kBackupDone);
    // ... and survives the reload that follows the restore.
    EXPECT_EQ(steps, (std::vector<std::string>{"save", "reload"}));
    ASSERT_EQ(AccountTable.size(), 5u);
    expectSameAccount(AccountTable[4], sampleAccount("typed since"));
    EXPECT_EQ(readFile(m_paths.settingsFile), "[Settings]\r\nLastTab=2\r\n");
}

// When that save fails, the restore stops with kBackupSaveFailed before the settings are written
// or reload is called.
TEST_F(BackupTest, ARestoreWithoutAccountsStopsWhenTheSaveFails) {
    writeFile(m_paths.settingsFile, "[Settings]\r\nLastTab=2\r\n");
    ASSERT_EQ(backupData(m_backup, m_paths, {}), kBackupDone);
    saveSampleData();
    const std::string settings = *readFile(m_paths.settingsFile);
    bool reloaded = false;
    EXPECT_EQ(restoreBackup(
                  m_backup, m_paths, [&] { reloaded = true; }, [] { return false; }),
              kBackupSaveFailed);
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(readFile(m_paths.settingsFile), settings);
}

// Each bad backup is refused before either data file changes and before reload. The cases are a
// wrong signature, a length larger than the bytes that follow, and an accounts image missing its
// last three bytes.
TEST_F(BackupTest, BadBackupsChangeNothing) {
    saveSampleData();
    const std::string accounts = *readFile(m_paths.accountsFile);
    const std::string settings = *readFile(m_paths.settingsFile);
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    const std::vector<Case> cases = {
        {"wrong signature", "NOT.PVB!" + std::string(4, '\0') + "[Settings]", kBackupBadSignature},
        {"cut short", std::string("PVB.FILE\xff\0\0\0PVDAT101", 20), kBackupInvalid},
        {"damaged accounts", *encodeBackup(accounts.substr(0, accounts.size() - 3), "x"),
         kBackupInvalid},
    };
    for (const Case& c : cases) {
        writeFile(m_backup, c.bytes);
        bool reloaded = false;
        EXPECT_EQ(restoreBackup(m_backup, m_paths, [&] { reloaded = true; }), c.result) << c.what;
        EXPECT_FALSE(reloaded) << c.what;
        EXPECT_EQ(readFile(m_paths.accountsFile), accounts) << c.what;
        EXPECT_EQ(readFile(m_paths.settingsFile), settings) << c.what;
    }
    // A backup path that does not exist gives kBackupReadFailed.
    EXPECT_EQ(restoreBackup(m_elsewhere.file("missing.pvb"), m_paths, {}), kBackupReadFailed);
}

// A pipe or device chosen for restore is refused at once: nothing waits for a
// writer, and /dev/zero never fills memory.
TEST_F(BackupTest, RestoreReadsOnlyARegularFileOfBoundedSize) {
    saveSampleData();
    const std::string accounts = *readFile(m_paths.accountsFile);
    const std::string pipe = m_elsewhere.file("pipe.pvb");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = m_elsewhere.write("huge.pvb", "");
    // truncate sets the size to one byte over kMaximumBackupSize without writing any data.
    ASSERT_EQ(::truncate(huge.c_str(), off_t(kMaximumBackupSize + 1)), 0);
    // The scratch folder's own path adds a directory to the refused kinds of path.
    for (const std::string& path : {pipe, std::string("/dev/zero"), m_elsewhere.path(), huge}) {
        bool reloaded = false;
        EXPECT_EQ(restoreBackup(path, m_paths, [&] { reloaded = true; }), kBackupReadFailed)
            << path;
        EXPECT_FALSE(reloaded) << path;
        EXPECT_EQ(readFile(m_paths.accountsFile), accounts) << path;
    }
}

TEST_F(BackupTest, CancelledDialogsDoNothing) {
    saveSampleData();
    bool called = false;
    // A path of std::nullopt gives kBackupCancelled. `return called = true` both sets the flag and
    // returns true, so any call to a routine would show in the check below.
    EXPECT_EQ(backupData(std::nullopt, m_paths, [&] { return called = true; }), kBackupCancelled);
    EXPECT_EQ(restoreBackup(std::nullopt, m_paths, [&] { called = true; }), kBackupCancelled);
    EXPECT_FALSE(called);
}

// A backup path that is the accounts file itself is refused with kBackupWriteFailed, and that file
// keeps its bytes. A path inside a folder that does not exist is refused the same way.
TEST_F(BackupTest, BackupNeverOverwritesADataFileOrWritesIntoNowhere) {
    saveSampleData();
    const std::string accounts = *readFile(m_paths.accountsFile);
    EXPECT_EQ(backupData(m_paths.accountsFile, m_paths, {}), kBackupWriteFailed);
    EXPECT_EQ(readFile(m_paths.accountsFile), accounts);
    EXPECT_EQ(backupData(m_elsewhere.file("missing/all.pvb"), m_paths, {}), kBackupWriteFailed);
}

// There are four entries, index 0 and the three samples. LastAccount=7 is clamped to 3, the last
// index, and LastTab=-2 to 0. The refill callback runs exactly once.
TEST_F(BackupTest, AccountStateClampsTheStoredAccountAndTab) {
    saveSampleData();
    writeFile(m_paths.settingsFile, "[Settings]\r\nLastAccount=7\r\nLastTab=-2\r\n");
    int refills = 0;
    EXPECT_EQ(loadAccountState([&] { ++refills; }, 3), 0);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(AccountTable.size(), 4u);
    EXPECT_EQ(CurrentAccount, 3);
}

// An accounts file with an unknown header gives one message box. The table then shows entry 0, and
// tab 9 is clamped to the bound 3.
TEST_F(BackupTest, AccountStateAfterARejectedFileShowsEntryZero) {
    writeFile(m_paths.accountsFile, "PVDAT999");
    writeFile(m_paths.settingsFile, "[Settings]\r\nLastAccount=7\r\nLastTab=9\r\n");
    testing::MessageBoxRecorder boxes;
    EXPECT_EQ(loadAccountState({}, 3), 3);
    EXPECT_EQ(CurrentAccount, 0);
    EXPECT_EQ(boxes.requests.size(), 1u);
}

TEST_F(BackupTest, AddressFieldsTravelWithTheBackupAndOldBackupsLeaveThemAlone) {
    saveSampleData();
    // Only this test names a fields file; every other test backs up without one.
    m_paths.fieldsFile = m_data.file(kFieldStoreFileName);
    const auto fill = [this](const char* first) {
        auto store = FieldStore::open(m_paths.fieldsFile);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->removeAccount("first"));
        auto import = store->beginImport("first", {"first"});
        import->add("a@x.org", {first});
        ASSERT_TRUE(import->commit());
    };
    // Returns "(none)" when the store holds no values for that address.
    const auto firstName = [this] {
        auto store = FieldStore::open(m_paths.fieldsFile);
        const auto values = store->values("first", "a@x.org");
        return values ? values->front() : std::string("(none)");
    };
    // Without fields the backup keeps the first form, byte for byte.
    ASSERT_EQ(backupData(m_backup, m_paths, {}), kBackupDone);
    EXPECT_TRUE(readFile(m_backup)->starts_with(kBackupSignature));
    const std::string oldForm = m_elsewhere.file("old.pvb");
    writeFile(oldForm, *readFile(m_backup));

    fill("Ann");
    ASSERT_EQ(backupData(m_backup, m_paths, {}), kBackupDone);
    // With fields present, the backup starts with the other signature, so readers of the first
    // form are not handed the new one.
    EXPECT_TRUE(readFile(m_backup)->starts_with(kBackupFieldsSignature));
    const DecodedBackup decoded = decodeBackup(*readFile(m_backup));
    ASSERT_EQ(decoded.result, kBackupDone);
    EXPECT_EQ(decoded.images.settings, *readFile(m_paths.settingsFile));

    fill("Changed");
    ASSERT_EQ(restoreBackup(m_backup, m_paths, {}), kBackupDone);
    EXPECT_EQ(firstName(), "Ann");
    // The older form has no fields image, so restoring it leaves the field store as it was: still
    // "Ann".
    ASSERT_EQ(restoreBackup(oldForm, m_paths, {}), kBackupDone);
    EXPECT_EQ(firstName(), "Ann");

    // A fields image that is no database changes nothing.
    const std::string broken = m_elsewhere.file("broken.pvb");
    // encodeBackup's third argument is the fields image. A string that is no database gives
    // kBackupInvalid, and the store keeps "Ann".
    writeFile(broken, *encodeBackup("", "ini", "not a database at all"));
    EXPECT_EQ(restoreBackup(broken, m_paths, {}), kBackupInvalid);
    EXPECT_EQ(firstName(), "Ann");
}

} // namespace
} // namespace postvane
