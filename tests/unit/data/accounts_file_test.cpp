// The accounts file: its exact bytes, reading damaged and foreign files without
// losing them, saving atomically, and the worker starters.
#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/accounts_format.h"
#include "data/busy_flag.h"
#include "data_file_helpers.h"
#include "lang/program_text.h"

#include <gtest/gtest.h>

#include <thread>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace postvane {
namespace {

using testing::expectSameAccount;
using testing::MessageBoxRecorder;
using testing::readFile;
using testing::sampleAccount;
using testing::ScratchFolder;
using testing::writeFile;

// Little-endian integers and fixed text fields, written out by hand.
std::string le16(std::uint16_t value) {
    return {char(value & 0xFF), char(value >> 8)};
}
std::string le32(std::uint32_t value) {
    return {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
            char(value >> 24)};
}
std::string field(const std::string& text, std::size_t width) {
    std::string bytes = text;
    bytes.resize(width, '\0');
    return bytes;
}
std::string zeros(std::size_t count) {
    return std::string(count, '\0');
}

// Two accounts, built byte by byte from the layout of the file:
//  1. "Office": two addresses, two messages, one header;
//  2. "Empty": nothing but its name, no message selected.
std::string fixtureFile() {
    std::string file = "PVDAT101" + le32(2);
    // Account 1: 28 (addresses + NUL) + 215 + 220 (messages) + 10 (header).
    file += le32(473);
    file += field("Office", 128) + field("mail.example.com:2525", 128) +
            field("office@example.com", 128) + field("The Office", 128);
    file += field("office", 64) + field("pa55", 64) + field("me@example.com", 64);
    file += std::string{char(0), char(2)} + zeros(190);
    file += le32(1) + le32(2) + le32(1);
    file += std::string("ann@a.example,bob@b.example") + '\0';
    file += field("Hi", 128) + field("text/plain", 32) + field("UTF-8", 32);
    for (std::uint16_t part : {2025, 12, 5, 26, 9, 30, 15, 250})
        file += le16(part);
    file += std::string("Hello") + '\0' + '\0';
    file += field("Report", 128) + field("text/html", 32) + field("ISO-8859-1", 32) + zeros(16);
    file += std::string("\0/tmp/x.txt\0", 12);
    file += std::string("X-Tag\0one\0", 10);
    // Account 2.
    file += le32(1) + field("Empty", 128) + zeros(3 * 128 + 3 * 64 + 2 + 190);
    file += le32(0) + le32(0) + le32(0xFFFFFFFF);
    file += '\0';
    return file;
}

std::vector<Account> fixtureAccounts() {
    Account office;
    office.Name = "Office";
    office.Server = "mail.example.com:2525";
    office.FromAddr = "office@example.com";
    office.FromName = "The Office";
    office.UserName = "office";
    office.Password = "pa55";
    office.TestAddress = "me@example.com";
    office.Auth = 2;
    office.SelectedMessage = 1;
    office.Addresses = "ann@a.example,bob@b.example";
    MailMessage hi;
    hi.Subject = "Hi";
    hi.ContentType = "text/plain";
    hi.CharacterSet = "UTF-8";
    hi.LastSent = SystemTime{2025, 12, 5, 26, 9, 30, 15, 250};
    hi.Body = "Hello";
    MailMessage report;
    report.Subject = "Report";
    report.ContentType = "text/html";
    report.CharacterSet = "ISO-8859-1";
    report.Attachments = "/tmp/x.txt";
    office.Messages = {hi, report};
    office.Headers = {{"X-Tag", "one"}};
    Account empty;
    empty.Name = "Empty";
    empty.SelectedMessage = -1;
    return {office, empty};
}

std::vector<Account> tableOf(std::vector<Account> accounts) {
    accounts.insert(accounts.begin(), Account{});
    return accounts;
}

class AccountsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAccountTable();
        CurrentAccount = 0;
    }
    void TearDown() override { resetAccountTable(); }

    ScratchFolder m_folder;
    std::string m_path = m_folder.file("postvane.dat");
};

TEST(AccountsFormat, HandBuiltFileDecodesIntoExactRecords) {
    const DecodedAccounts decoded = decodeAccountsFile(fixtureFile());
    ASSERT_EQ(decoded.status, DecodeStatus::Read);
    const std::vector<Account> expected = fixtureAccounts();
    ASSERT_EQ(decoded.accounts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expectSameAccount(decoded.accounts[i], expected[i]);
}

TEST(AccountsFormat, EncodingTheRecordsGivesBackTheSameBytes) {
    const auto encoded = encodeAccountsFile(tableOf(fixtureAccounts()));
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->count, 2u);
    EXPECT_EQ(encoded->bytes, fixtureFile());
}

TEST(AccountsFormat, DataLengthCountsEveryTextAndItsNul) {
    Account emptyMessage;
    emptyMessage.Messages.resize(1);
    Account header;
    header.Headers = {{"N", "V"}};
    Account full = fixtureAccounts()[0];
    EXPECT_EQ(accountDataLength(Account{}), 1u);
    EXPECT_EQ(accountDataLength(emptyMessage), 1u + 210u);
    EXPECT_EQ(accountDataLength(header), 1u + 4u);
    EXPECT_EQ(accountDataLength(full), 473u);
}

TEST(AccountsFormat, SemicolonsInStoredAddressListsBecomeCommas) {
    std::string file = fixtureFile();
    const std::size_t at = file.find("ann@a.example,");
    file[at + 13] = ';';
    const DecodedAccounts decoded = decodeAccountsFile(file);
    ASSERT_EQ(decoded.status, DecodeStatus::Read);
    EXPECT_EQ(decoded.accounts[0].Addresses, "ann@a.example,bob@b.example");
}

TEST(AccountsFormat, SignatureAndVersionDecideAcceptance) {
    struct Case {
        std::string signature;
        DecodeStatus status;
    };
    const std::vector<Case> cases = {
        {"PVDAT101", DecodeStatus::Read},     {"PVDAT100", DecodeStatus::Read},
        {"PVDAT000", DecodeStatus::Read},     {"PVDAT102", DecodeStatus::Rejected},
        {"PVDAT999", DecodeStatus::Rejected}, {"PVDAX101", DecodeStatus::Rejected},
        {"pvdat101", DecodeStatus::Rejected}, {"PVDAT1x1", DecodeStatus::Rejected},
        {"PVDAT", DecodeStatus::Rejected},
    };
    for (const Case& c : cases) {
        std::string file = fixtureFile();
        file.replace(0, 8, c.signature);
        const DecodedAccounts decoded = decodeAccountsFile(file);
        EXPECT_EQ(decoded.status, c.status) << c.signature;
        EXPECT_EQ(decoded.accounts.size(), c.status == DecodeStatus::Read ? 2u : 0u) << c.signature;
    }
    EXPECT_EQ(decodeAccountsFile("").status, DecodeStatus::Read);
}

TEST(AccountsFormat, FileCutShortLoadsAsFarAsItGoes) {
    const std::string file = fixtureFile();
    const std::size_t addresses = file.find("ann@");
    const std::size_t secondMessage = file.find("Report");
    const std::size_t header = file.find("X-Tag");
    const std::size_t secondAccount = header + 10;
    struct Case {
        const char* where;
        std::size_t length;
        std::size_t accounts;
        std::string firstAddresses;
        std::size_t firstMessages;
        std::size_t firstHeaders;
    };
    const std::vector<Case> cases = {
        {"inside the count", 10, 0, "", 0, 0},
        {"inside the first record", 500, 0, "", 0, 0},
        {"inside the address list", addresses + 5, 1, "ann@a", 0, 0},
        {"after the address list", addresses + 28, 1, "ann@a.example,bob@b.example", 0, 0},
        {"inside the second message", secondMessage + 100, 1, "ann@a.example,bob@b.example", 1, 0},
        {"inside the header list", header + 7, 1, "ann@a.example,bob@b.example", 2, 0},
        {"before the second account", secondAccount, 1, "ann@a.example,bob@b.example", 2, 1},
    };
    for (const Case& c : cases) {
        const DecodedAccounts decoded = decodeAccountsFile(file.substr(0, c.length));
        EXPECT_EQ(decoded.status, DecodeStatus::Damaged) << c.where;
        ASSERT_EQ(decoded.accounts.size(), c.accounts) << c.where;
        if (c.accounts == 0)
            continue;
        EXPECT_EQ(decoded.accounts[0].Name.view(), "Office") << c.where;
        EXPECT_EQ(decoded.accounts[0].Addresses, c.firstAddresses) << c.where;
        EXPECT_EQ(decoded.accounts[0].Messages.size(), c.firstMessages) << c.where;
        EXPECT_EQ(decoded.accounts[0].Headers.size(), c.firstHeaders) << c.where;
    }
}

TEST(AccountsFormat, EveryCutOfTheFileIsReadSafely) {
    const std::string file = fixtureFile();
    for (std::size_t length = 8; length < file.size(); ++length) {
        const DecodedAccounts decoded = decodeAccountsFile(file.substr(0, length));
        EXPECT_EQ(decoded.status, DecodeStatus::Damaged) << length;
        EXPECT_LE(decoded.accounts.size(), 2u);
    }
}

TEST(AccountsFormat, HostileCountsAndLengthsAllocateNothingBeyondTheFile) {
    const std::string file = fixtureFile();
    const std::size_t record = 12;
    auto withU32 = [&](std::size_t offset, std::uint32_t value) {
        std::string changed = file;
        changed.replace(offset, 4, le32(value));
        return changed;
    };
    // Counts inside an intact DataLength cost nothing but the missing items;
    // lengths that run past the end of the file make it damaged.
    struct Case {
        const char* what;
        std::string bytes;
        DecodeStatus status;
    };
    const std::vector<Case> cases = {
        {"account count", withU32(8, 0xFFFFFFFF), DecodeStatus::Damaged},
        {"data length", withU32(record, 0xFFFFFFF0), DecodeStatus::Damaged},
        {"header count", withU32(record + 900, 0xFFFFFFFF), DecodeStatus::Read},
        {"message count", withU32(record + 904, 0xFFFFFFFF), DecodeStatus::Read},
        {"no NULs at all",
         "PVDAT101" + le32(1) + file.substr(record, 912) + std::string(4000, 'x'),
         DecodeStatus::Damaged},
    };
    for (const Case& c : cases) {
        const DecodedAccounts decoded = decodeAccountsFile(c.bytes);
        EXPECT_EQ(decoded.status, c.status) << c.what;
        ASSERT_GE(decoded.accounts.size(), 1u) << c.what;
        EXPECT_EQ(decoded.accounts[0].Name.view(), "Office") << c.what;
        EXPECT_LE(decoded.accounts.capacity(), 3u) << c.what;
        EXPECT_LE(decoded.accounts[0].Messages.capacity(), 2u) << c.what;
        EXPECT_LE(decoded.accounts[0].Headers.capacity(), 5u) << c.what;
    }
}

// Three accounts; the second claims two messages and a header but stores no
// data for them (DataLength 1: its empty address list).
std::string fileWithCountsButNoData(std::string* intact = nullptr) {
    Account third = fixtureAccounts()[0];
    third.Name = "Third";
    const std::string file = encodeAccountsFile(tableOf({fixtureAccounts()[0],
                                                         fixtureAccounts()[1], third}))
                                 ->bytes;
    if (intact)
        *intact = file;
    const std::size_t second = 12 + 912 + 473;
    std::string changed = file;
    changed.replace(second + 900, 4, le32(1));
    changed.replace(second + 904, 4, le32(2));
    return changed;
}

TEST(AccountsFormat, CountsWithoutDataBecomeZeroAndLaterAccountsStillLoad) {
    std::string intact;
    const DecodedAccounts decoded = decodeAccountsFile(fileWithCountsButNoData(&intact));
    EXPECT_EQ(decoded.status, DecodeStatus::Read);
    ASSERT_EQ(decoded.accounts.size(), 3u);
    EXPECT_TRUE(decoded.accounts[1].Messages.empty());
    EXPECT_TRUE(decoded.accounts[1].Headers.empty());
    EXPECT_EQ(decoded.accounts[2].Name.view(), "Third");
    // Saved again, every account - the third one byte for byte - is as it was.
    EXPECT_EQ(encodeAccountsFile(tableOf(decoded.accounts))->bytes, intact);
}

TEST(AccountsFormat, ListsCutShortInsideTheirDataLengthKeepTheWholeItems) {
    const std::string file = fixtureFile();
    const std::size_t record = 12;
    struct Case {
        const char* what;
        std::uint32_t headerCount;
        std::uint32_t messageCount;
        std::size_t messages;
        std::size_t headers;
    };
    const std::vector<Case> cases = {
        // After a message list cut short, where the headers begin is unknown.
        {"one message more than stored", 1, 3, 2, 0},
        {"two headers more than stored", 3, 2, 2, 1},
        {"both counts too high", 4, 3, 2, 0},
    };
    for (const Case& c : cases) {
        std::string changed = file;
        changed.replace(record + 900, 4, le32(c.headerCount));
        changed.replace(record + 904, 4, le32(c.messageCount));
        const DecodedAccounts decoded = decodeAccountsFile(changed);
        EXPECT_EQ(decoded.status, DecodeStatus::Read) << c.what;
        ASSERT_EQ(decoded.accounts.size(), 2u) << c.what;
        EXPECT_EQ(decoded.accounts[0].Messages.size(), c.messages) << c.what;
        EXPECT_EQ(decoded.accounts[0].Headers.size(), c.headers) << c.what;
        expectSameAccount(decoded.accounts[1], fixtureAccounts()[1]);
    }
}

TEST(AccountsFormat, BytesAfterTheLastEntryMarkTheFileDamaged) {
    const DecodedAccounts decoded = decodeAccountsFile(fixtureFile() + "junk");
    EXPECT_EQ(decoded.status, DecodeStatus::Damaged);
    EXPECT_EQ(decoded.accounts.size(), 2u);
}

TEST_F(AccountsFileTest, LoadFillsTheTableAfterEntryZeroAndRefillsTheList) {
    writeFile(m_path, fixtureFile());
    int refills = 0;
    EXPECT_TRUE(loadAccounts(m_path, [&] { ++refills; }));
    EXPECT_EQ(refills, 1);
    ASSERT_EQ(AccountTable.size(), 3u);
    EXPECT_TRUE(isEmptySlot(AccountTable[0]));
    expectSameAccount(AccountTable[1], fixtureAccounts()[0]);
    expectSameAccount(AccountTable[2], fixtureAccounts()[1]);
    EXPECT_FALSE(isBusy());
}

TEST_F(AccountsFileTest, MissingAndEmptyFilesAreEmptyDatabases) {
    EXPECT_TRUE(loadAccounts(m_path, {}));
    EXPECT_EQ(AccountTable.size(), 1u);
    writeFile(m_path, "");
    EXPECT_TRUE(loadAccounts(m_path, {}));
    EXPECT_EQ(AccountTable.size(), 1u);
    EXPECT_EQ(testing::folderEntries(m_folder.path()), std::vector<std::string>{"postvane.dat"});
}

TEST_F(AccountsFileTest, CurrentAccountIsClampedToTheLoadedAccounts) {
    writeFile(m_path, fixtureFile());
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{7, 2}, {-3, 0}, {1, 1}}) {
        CurrentAccount = stored;
        EXPECT_TRUE(loadAccounts(m_path, {}));
        EXPECT_EQ(CurrentAccount, shown) << stored;
    }
}

TEST_F(AccountsFileTest, RejectedFileIsMovedAsideReportedAndNeverOverwritten) {
    std::string foreign = fixtureFile();
    foreign.replace(0, 8, "PVDAT102");
    writeFile(m_path, foreign);
    MessageBoxRecorder boxes;
    int refills = 0;
    AccountTable.push_back(sampleAccount("stale"));
    EXPECT_FALSE(loadAccounts(m_path, [&] { ++refills; }));
    EXPECT_EQ(refills, 0);
    EXPECT_EQ(AccountTable.size(), 1u);
    EXPECT_FALSE(isBusy());
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_NE(boxes.requests[0].text.find(ProgramText("ERR_DATABASE")), std::string::npos);
    EXPECT_NE(boxes.requests[0].text.find(m_path + ".rejected"), std::string::npos);
    EXPECT_EQ(readFile(m_path + ".rejected"), foreign);

    // The next save (nothing entered) and a second rejected file keep both copies.
    EXPECT_EQ(saveAccounts(m_path), SaveOutcome::Removed);
    writeFile(m_path, "garbage that is not an accounts file");
    EXPECT_FALSE(loadAccounts(m_path, {}));
    EXPECT_EQ(readFile(m_path + ".rejected"), foreign);
    EXPECT_EQ(readFile(m_path + ".rejected.1"), "garbage that is not an accounts file");
}

TEST_F(AccountsFileTest, CountsWithoutDataLoadEveryAccountWithoutAReport) {
    const std::string file = fileWithCountsButNoData();
    writeFile(m_path, file);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(loadAccounts(m_path, {}));
    ASSERT_EQ(AccountTable.size(), 4u);
    EXPECT_EQ(AccountTable[3].Name.view(), "Third");
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_EQ(testing::folderEntries(m_folder.path()), std::vector<std::string>{"postvane.dat"});
}

TEST_F(AccountsFileTest, DamagedFileLoadsPartlyAndACopyIsKept) {
    const std::string file = fixtureFile().substr(0, 700);
    writeFile(m_path, file);
    MessageBoxRecorder boxes;
    EXPECT_TRUE(loadAccounts(m_path, {}));
    EXPECT_EQ(AccountTable.size(), 1u);
    EXPECT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(readFile(m_path), file);
    EXPECT_EQ(readFile(m_path + ".rejected"), file);
}

TEST_F(AccountsFileTest, SaveOverAForeignFilePutsItAsideFirst) {
    writeFile(m_path, "not ours");
    AccountTable.push_back(sampleAccount("new"));
    EXPECT_EQ(saveAccounts(m_path), SaveOutcome::Written);
    EXPECT_EQ(readFile(m_path + ".rejected"), "not ours");
    EXPECT_EQ(decodeAccountsFile(*readFile(m_path)).accounts.size(), 1u);
}

TEST_F(AccountsFileTest, SaveDropsEmptySlotsAndTheNextLoadRenumbers) {
    AccountTable.push_back(sampleAccount("one"));
    AccountTable.push_back(Account{});
    AccountTable.push_back(sampleAccount("three"));
    AccountTable.push_back(sampleAccount("four"));
    AccountTable[0].Name = "being edited"; // entry 0 is never written
    EXPECT_EQ(saveAccounts(m_path), SaveOutcome::Written);
    EXPECT_FALSE(isBusy());
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(loadAccounts(m_path, {}));
    ASSERT_EQ(AccountTable.size(), 4u);
    EXPECT_TRUE(isEmptySlot(AccountTable[0]));
    expectSameAccount(AccountTable[1], sampleAccount("one"));
    expectSameAccount(AccountTable[2], sampleAccount("three"));
    expectSameAccount(AccountTable[3], sampleAccount("four"));
}

TEST_F(AccountsFileTest, SavingNothingDeletesTheFile) {
    writeFile(m_path, fixtureFile());
    AccountTable.push_back(Account{});
    EXPECT_EQ(saveAccounts(m_path), SaveOutcome::Removed);
    EXPECT_FALSE(readFile(m_path));
    EXPECT_FALSE(isBusy());
    EXPECT_TRUE(loadAccounts(m_path, {}));
    EXPECT_EQ(AccountTable.size(), 1u);
}

TEST_F(AccountsFileTest, SaveIntoAMissingFolderFailsAndClearsBusy) {
    AccountTable.push_back(sampleAccount("one"));
    EXPECT_EQ(saveAccounts(m_folder.file("missing/postvane.dat")), SaveOutcome::Failed);
    EXPECT_FALSE(isBusy());
}

TEST_F(AccountsFileTest, BigListsComeBackWhole) {
    Account big = sampleAccount("big", 20000, 300, 10);
    big.Messages[7].Body = std::string(200000, 'b');
    AccountTable.push_back(big);
    AccountTable.push_back(sampleAccount("small", 1, 0, 0));
    EXPECT_EQ(saveAccounts(m_path), SaveOutcome::Written);
    EXPECT_TRUE(loadAccounts(m_path, {}));
    ASSERT_EQ(AccountTable.size(), 3u);
    expectSameAccount(AccountTable[1], big);
    expectSameAccount(AccountTable[2], sampleAccount("small", 1, 0, 0));
}

TEST_F(AccountsFileTest, StartersRunTheWorkersAndWaitForThem) {
    AccountTable.push_back(sampleAccount("one"));
    EXPECT_EQ(runAccountsSave(m_path), SaveOutcome::Written);
    EXPECT_FALSE(isBusy());
    resetAccountTable();
    bool refilled = false;
    EXPECT_TRUE(runAccountsLoad(m_path, [&] { refilled = true; }));
    EXPECT_TRUE(refilled);
    EXPECT_FALSE(isBusy());
    ASSERT_EQ(AccountTable.size(), 2u);
    expectSameAccount(AccountTable[1], sampleAccount("one"));
}

// The window paints from the table while the load worker runs: the worker must
// leave it alone, and the new accounts arrive on the waiting thread, whole.
TEST_F(AccountsFileTest, TheLoadLeavesTheSharedTableAloneUntilItsWorkerHasEnded) {
    AccountTable.push_back(sampleAccount("on disk"));
    ASSERT_EQ(saveAccounts(m_path), SaveOutcome::Written);
    resetAccountTable();
    AccountTable.push_back(sampleAccount("shown"));
    const std::thread::id waitingThread = std::this_thread::get_id();
    std::vector<std::string> seenWhileWaiting;
    WaitHooks hooks;
    hooks.processPendingEvents = [&] {
        seenWhileWaiting.push_back(AccountTable.size() == 2 ? AccountTable[1].Name.str() : "?");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    setWaitHooks(hooks);
    std::thread::id refillThread;
    std::string nameAtRefill;
    const bool loaded = runAccountsLoad(m_path, [&] {
        refillThread = std::this_thread::get_id();
        nameAtRefill = AccountTable.at(1).Name.str();
    });
    setWaitHooks({});
    EXPECT_TRUE(loaded);
    EXPECT_EQ(refillThread, waitingThread);
    EXPECT_EQ(nameAtRefill, "on disk");
    for (const std::string& seen : seenWhileWaiting)
        EXPECT_EQ(seen, "shown");
    ASSERT_EQ(AccountTable.size(), 2u);
    expectSameAccount(AccountTable[1], sampleAccount("on disk"));
}

// A save killed at any moment leaves either the old or the new file, whole.
TEST_F(AccountsFileTest, KilledSaveLeavesTheOldOrTheNewTable) {
    AccountTable.push_back(sampleAccount("old", 10, 1, 1));
    ASSERT_EQ(saveAccounts(m_path), SaveOutcome::Written);
    const std::string oldBytes = *readFile(m_path);
    resetAccountTable();
    AccountTable.push_back(sampleAccount("new", 100000, 50, 5));
    const auto newBytes = encodeAccountsFile(AccountTable);
    ASSERT_TRUE(newBytes);

    // Kill moments are spread over the time one save takes here.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(saveAccounts(m_folder.file("timing.dat")), SaveOutcome::Written);
    const auto saveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - started)
                                      .count();
    std::mt19937 random(20260312);
    std::uniform_int_distribution<long> moment(0, saveMicroseconds * 5 / 4);
    for (int attempt = 0; attempt < 12; ++attempt) {
        writeFile(m_path, oldBytes);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "x", 1);
            saveAccounts(m_path);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::usleep(useconds_t(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto bytes = readFile(m_path);
        ASSERT_TRUE(bytes) << "attempt " << attempt;
        EXPECT_TRUE(*bytes == oldBytes || *bytes == newBytes->bytes) << "attempt " << attempt;
        EXPECT_EQ(decodeAccountsFile(*bytes).status, DecodeStatus::Read);
    }
}

} // namespace
} // namespace postvane
