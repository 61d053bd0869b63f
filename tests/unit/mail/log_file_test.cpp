// The log file: byte-exact lines, the empty line, CR LF inside a text, choosing
// the file (and refusing one that cannot be written), and two writing threads.
#include "mail/log_file.h"

#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace postvane {
namespace {

// std::tm counts years from 1900 and months from 0, so the calendar values are shifted before they
// are stored.
std::tm makeTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(LogLine, IsFormattedByteForByte) {
    struct Case {
        std::string text;
        std::tm time;
        std::string line;
    };
    const std::tm morning = makeTime(2026, 1, 3, 9, 7, 5);
    // Each line is a timestamp (day, month, four-digit year, then hours, minutes and seconds, all
    // two-digit except the year), a space, the text and CR LF. Only a CR LF pair inside the text
    // becomes <cr>; a lone CR or LF passes through. So in "\r\r\n\n" the first CR stays, the pair
    // becomes <cr> and the last LF stays. An empty text gives a bare CR LF with no timestamp.
    const std::vector<Case> cases = {
        {"Sent: EHLO host", morning, "03-01-2026 09:07:05 Sent: EHLO host\r\n"},
        {"250-a\r\n250 b", morning, "03-01-2026 09:07:05 250-a<cr>250 b\r\n"},
        {"a\r\n\r\nb\r\n", morning, "03-01-2026 09:07:05 a<cr><cr>b<cr>\r\n"},
        {"lone\rcr and lone\nlf", morning, "03-01-2026 09:07:05 lone\rcr and lone\nlf\r\n"},
        {"\r\r\n\n", morning, "03-01-2026 09:07:05 \r<cr>\n\r\n"},
        {"end\r", morning, "03-01-2026 09:07:05 end\r\r\n"},
        {"late", makeTime(1999, 12, 31, 23, 59, 59), "31-12-1999 23:59:59 late\r\n"},
        {"", morning, "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatLogLine(c.text, c.time), c.line) << c.text;
}

class LogFileTest : public ::testing::Test {
protected:
    // Each test starts with no log path and its own mkdtemp folder. TZ is forced to UTC, so the
    // times from utcNow can stand for the times on the written lines.
    void SetUp() override {
        resetLogFile();
        std::string pattern = std::filesystem::temp_directory_path().string() + "/logXXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // Records both whether TZ was set and its value, so TearDown can put back exactly the
        // caller's setting.
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (zone != nullptr)
            m_zone = zone;
        ::setenv("TZ", "UTC0", 1);
    }
    // After TZ is restored or removed, tzset makes the C library read the zone again, so later
    // tests do not keep running in UTC.
    void TearDown() override {
        resetLogFile();
        std::filesystem::remove_all(m_folder);
        if (m_hadZone)
            ::setenv("TZ", m_zone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    std::string path(const std::string& name) const { return m_folder + "/" + name; }
    // Counts the entries directly in the test folder. This proves that a failed call created no
    // file or folder.
    std::size_t filesInFolder() const {
        return std::size_t(std::distance(std::filesystem::directory_iterator(m_folder),
                                         std::filesystem::directory_iterator()));
    }

    std::string m_folder;

private:
    bool m_hadZone = false;
    std::string m_zone;
};

std::tm utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm time{};
    ::gmtime_r(&now, &time);
    return time;
}

// Before any SetLogFile, WriteLog reports false even for the empty line and creates nothing.
TEST_F(LogFileTest, NothingIsWrittenWhileNoPathIsSet) {
    EXPECT_EQ(activeLogPath(), "");
    EXPECT_FALSE(WriteLog("text"));
    EXPECT_FALSE(WriteLog(""));
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(LogFileTest, SetLogFileCreatesTheFileEmptyAndKeepsItsFullPath) {
    const std::string log = path("mail.log");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    // The relative path with "." and ".." is resolved against the working directory current at the
    // call and stored as the plain full path. Changing the directory back afterwards therefore
    // does not matter.
    EXPECT_TRUE(SetLogFile("./sub/../mail.log"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(activeLogPath(), log);
    EXPECT_EQ(fs::readWholeFile(log), std::string());
}

TEST_F(LogFileTest, SetLogFileNeverTruncates) {
    const std::string log = path("mail.log");
    ASSERT_TRUE(fs::appendToFile(log, "old line\r\n"));
    EXPECT_TRUE(SetLogFile(log));
    EXPECT_EQ(fs::readWholeFile(log), "old line\r\n");
}

// Three separate failures are tried: a missing parent folder, a path that is a folder, and a
// 260-character path. Each must leave good.log active and create nothing.
TEST_F(LogFileTest, AFailedSetLogFileKeepsThePreviousPathAndWritesNothing) {
    const std::string good = path("good.log");
    ASSERT_TRUE(SetLogFile(good));
    ASSERT_TRUE(fs::makeFolders(path("folder")));
    // path() adds the folder and a slash, so (259 - folder length) x's give 1 + 259 = 260
    // characters in all.
    const std::string overlong = path(std::string(259 - m_folder.size(), 'x'));
    ASSERT_EQ(overlong.size(), 260u);
    for (const std::string& bad : {path("missing/mail.log"), path("folder"), overlong}) {
        EXPECT_FALSE(SetLogFile(bad)) << bad;
        EXPECT_EQ(activeLogPath(), good) << bad;
    }
    EXPECT_FALSE(fs::fileExists(path("missing")));
    EXPECT_FALSE(fs::fileExists(overlong));
    EXPECT_EQ(filesInFolder(), 2u); // good.log and folder
}

TEST_F(LogFileTest, APathOf259CharactersIsAccepted) {
    // With 258 - folder length y's, the slash brings the total to 259, the longest length the
    // tests accept.
    const std::string longest = path(std::string(258 - m_folder.size(), 'y'));
    ASSERT_EQ(longest.size(), 259u);
    EXPECT_TRUE(SetLogFile(longest));
    EXPECT_EQ(activeLogPath(), longest);
}

TEST_F(LogFileTest, AnEmptyPathChangesNothing) {
    ASSERT_TRUE(SetLogFile(path("mail.log")));
    // An empty path returns true but keeps the current file, whereas a bad path returns false.
    EXPECT_TRUE(SetLogFile(""));
    EXPECT_EQ(activeLogPath(), path("mail.log"));
}

TEST_F(LogFileTest, LinesAreAppendedByteForByte) {
    const std::string log = path("mail.log");
    ASSERT_TRUE(fs::appendToFile(log, "old\r\n"));
    ASSERT_TRUE(SetLogFile(log));
    const std::tm before = utcNow();
    EXPECT_TRUE(WriteLog("Reply: 250-first\r\n250 second"));
    EXPECT_TRUE(WriteLog(""));
    EXPECT_TRUE(WriteLog("next job"));
    const std::tm after = utcNow();
    // The clock may tick between the lines: accept either second for each line.
    const auto content = fs::readWholeFile(log);
    ASSERT_TRUE(content.has_value());
    bool matched = false;
    // All four pairings of the before and after times are tried. The empty line in between has no
    // timestamp, so it shows as a bare CR LF between the two lines.
    for (const std::tm& first : {before, after})
        for (const std::tm& last : {before, after})
            matched =
                matched || *content == "old\r\n" +
                                           formatLogLine("Reply: 250-first\r\n250 second", first) +
                                           "\r\n" + formatLogLine("next job", last);
    EXPECT_TRUE(matched) << *content;
}

TEST_F(LogFileTest, AFileRemovedBetweenLinesIsCreatedAgain) {
    const std::string log = path("mail.log");
    ASSERT_TRUE(SetLogFile(log));
    ASSERT_TRUE(fs::removeFile(log));
    // After removal, the next write must create the file anew, holding only the empty line.
    EXPECT_TRUE(WriteLog(""));
    EXPECT_EQ(fs::readWholeFile(log), "\r\n");
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenAnyMoreGivesFalse) {
    const std::string log = path("mail.log");
    ASSERT_TRUE(SetLogFile(log));
    ASSERT_TRUE(fs::removeFile(log));
    ASSERT_TRUE(fs::makeFolders(log)); // a folder now stands where the file was
    // The failure must be reported to the caller; the line cannot be written where the folder now
    // stands.
    EXPECT_FALSE(WriteLog("lost"));
}

// Two threads each write 300 lines whose text is one repeated letter, 40 to 89 characters long (40
// + i % 50).
TEST_F(LogFileTest, LinesOfTwoThreadsNeverInterleave) {
    const std::string log = path("mail.log");
    ASSERT_TRUE(SetLogFile(log));
    constexpr int kLines = 300;
    auto writer = [](char letter) {
        for (int i = 0; i < kLines; ++i)
            WriteLog(std::string(40 + i % 50, letter));
    };
    std::thread worker(writer, 'w');
    writer('u');
    worker.join();
    const std::string content = fs::readWholeFile(log).value_or("");
    int workerLines = 0;
    int userLines = 0;
    std::size_t begin = 0;
    while (begin < content.size()) {
        const std::size_t end = content.find("\r\n", begin);
        ASSERT_NE(end, std::string::npos);
        const std::string line = content.substr(begin, end - begin);
        // The timestamp and its trailing space take 20 characters (10 for the date, a space, 8 for
        // the time, a space), so the text starts at index 20.
        ASSERT_GT(line.size(), 20u);
        const std::string text = line.substr(20);
        const char letter = text[0];
        // A line holding bytes from both threads would mix 'w' and 'u' and fail here.
        EXPECT_EQ(text, std::string(text.size(), letter));
        (letter == 'w' ? workerLines : userLines)++;
        begin = end + 2;
    }
    // Exactly 300 lines per letter also shows that no line was lost or split in two.
    EXPECT_EQ(workerLines, kLines);
    EXPECT_EQ(userLines, kLines);
}

} // namespace
} // namespace postvane
