// The INI engine: profile-style reading (case-blind names, first match, trimming,
// quotes), writing that keeps the rest of the file, deletion, the hex struct form,
// and damaged or missing files.
#include "data/ini_file.h"

#include "data_file_helpers.h"
#include "support/hostile_ini.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace postvane {
namespace {

using testing::readFile;
using testing::ScratchFolder;
using testing::writeFile;

// A CRLF file with a comment line, a value padded with blanks, quoted and half-quoted values, the
// same key twice in different case, an empty value, a value containing '=', a commented-out key, a
// blank line, a second section, and at the end the first section's name again in lower case.
const std::string kSample = "; settings written by hand\r\n"
                            "[Settings]\r\n"
                            "LogFile =  /home/ann/post.log  \r\n"
                            "Quoted=\"  spaced value  \"\r\n"
                            "Single='single'\r\n"
                            "Lone=\"one side\r\n"
                            "Computer=first\r\n"
                            "computer=second\r\n"
                            "Empty=\r\n"
                            "Equation=a=b\r\n"
                            "; Commented=yes\r\n"
                            "\r\n"
                            "[Position]\r\n"
                            "MainWindow=10 20 300 400 1\r\n"
                            "[settings]\r\n"
                            "Late=never seen\r\n";

// An expected value of std::nullopt means the key must not be found.
struct ReadCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Section and key names are matched without regard to case and with blanks trimmed. Unquoted
// values are trimmed. A matching pair of double or single quotes is removed and the blanks inside
// it are kept, while a lone quote stays. The first of duplicate keys wins, the line splits at its
// first '=', and comment lines are not keys.
TEST(IniRead, FollowsProfileRules) {
    ScratchFolder folder;
    const std::string path = folder.file("a.ini");
    writeFile(path, kSample);
    const ReadCase cases[] = {
        {"Settings", "LogFile", "/home/ann/post.log"},
        {"SETTINGS", "logfile", "/home/ann/post.log"},
        {" Settings ", " LogFile ", "/home/ann/post.log"},
        {"Settings", "Quoted", "  spaced value  "},
        {"Settings", "Single", "single"},
        {"Settings", "Lone", "\"one side"},
        {"Settings", "Computer", "first"},
        {"Settings", "Empty", ""},
        {"Settings", "Equation", "a=b"},
        {"Settings", "; Commented", std::nullopt},
        {"Settings", "Commented", std::nullopt},
        {"Settings", "MainWindow", std::nullopt},
        {"Position", "mainwindow", "10 20 300 400 1"},
        // Only the first section of a name is searched.
        {"Settings", "Late", std::nullopt},
        {"Missing", "LogFile", std::nullopt},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ini::readKey(path, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// A missing file and a folder path both give nothing, and readString then returns the fallback it
// was given.
TEST(IniRead, MissingOrDamagedFilesGiveNothing) {
    ScratchFolder folder;
    EXPECT_EQ(ini::readKey(folder.file("none.ini"), "Settings", "A"), std::nullopt);
    EXPECT_EQ(ini::readString(folder.file("none.ini"), "Settings", "A", "fallback"), "fallback");
    EXPECT_EQ(ini::readKey(folder.path(), "Settings", "A"), std::nullopt);
    const std::string binary = folder.file("binary.ini");
    // 25 bytes of damage: leading NUL and 0xff bytes, a stray '[' line, a line with an empty key,
    // an empty "[]" section, and a "[Settings" line without its closing bracket. The next check
    // shows that A=1 is still found under Settings.
    writeFile(binary, std::string("\0\xff[\x01=\n=\n[]\n[Settings\nA=1\n", 25));
    EXPECT_EQ(ini::readKey(binary, "Settings", "A"), "1");
    // An empty section name with an empty key matches nothing, even though the file has an empty
    // key and an empty "[]" section.
    EXPECT_EQ(ini::readKey(binary, "", ""), std::nullopt);
}

// A value longer than the profile buffer comes back cut to kProfileBufferSize - 1 characters.
TEST(IniRead, LongValueIsCutToTheBuffer) {
    ScratchFolder folder;
    const std::string path = folder.file("long.ini");
    writeFile(path, "[S]\nK=" + std::string(ini::kProfileBufferSize + 10, 'x') + "\n");
    EXPECT_EQ(ini::readKey(path, "S", "K")->size(), ini::kProfileBufferSize - 1);
}

// Valid UTF-8 is returned as it is, and a leading byte-order mark is skipped. A file that is not
// valid UTF-8 is read as Windows-1252 and converted to UTF-8.
TEST(IniRead, Utf8FileAsItIsElseWindows1252) {
    struct Case {
        const char* what;
        std::string file;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"UTF-8", "[S]\r\nK=Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x91\x8b\r\n", "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x91\x8b"},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf[S]\r\nK=\xce\xb1\r\n", "\xce\xb1"},
        {"Windows-1252", "[S]\r\nK=Gr\xfc\xdf" "e \x80\r\n", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"},
    };
    ScratchFolder folder;
    // Each case overwrites the same file, so no case sees an earlier case's content.
    for (const Case& c : cases) {
        const std::string path = folder.file("texts.ini");
        writeFile(path, c.file);
        EXPECT_EQ(ini::readKey(path, "S", "K"), c.value) << c.what;
    }
    // A change writes the whole file back as UTF-8.
    const std::string path = folder.file("old.ini");
    // This file is Windows-1252. Writing a new key converts the untouched Old line to UTF-8 as
    // well.
    writeFile(path, "[S]\r\nOld=caf\xe9\r\n");
    ASSERT_TRUE(ini::writeKey(path, "S", "New", "\xc5\x81\xc3\xb3\x64\xc5\xba"));
    EXPECT_EQ(readFile(path), "[S]\r\nOld=caf\xc3\xa9\r\nNew=\xc5\x81\xc3\xb3\x64\xc5\xba\r\n");
}

// A new file is created with CRLF line ends and a blank line between sections. "settings" matches
// the existing [Settings] without regard to case, so LastAccount joins that section and keeps its
// first spelling. The new file gets owner-only permission (0600).
TEST(IniWrite, CreatesFileSectionAndKeyWithCrLfAndPrivateMode) {
    ScratchFolder folder;
    const std::string path = folder.file("new.ini");
    ASSERT_TRUE(ini::writeKey(path, "Settings", "LastTab", "2"));
    ASSERT_TRUE(ini::writeKey(path, "Position", "MainWindow", "1 2 3 4 1"));
    ASSERT_TRUE(ini::writeKey(path, "settings", "LastAccount", "5"));
    EXPECT_EQ(
        readFile(path),
        "[Settings]\r\nLastTab=2\r\nLastAccount=5\r\n\r\n[Position]\r\nMainWindow=1 2 3 4 1\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Only the first of the two Computer keys is changed, and every other byte of the file stays the
// same.
TEST(IniWrite, ReplacesOnlyTheFirstMatchAndKeepsEverythingElse) {
    ScratchFolder folder;
    const std::string path = folder.file("a.ini");
    writeFile(path, kSample);
    ASSERT_TRUE(ini::writeKey(path, "SETTINGS", "COMPUTER", "third"));
    std::string expected = kSample;
    // 14 is the length of "Computer=first".
    expected.replace(expected.find("Computer=first"), 14, "Computer=third");
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(ini::readKey(path, "Settings", "computer"), "third");
}

// Each new key goes after the last non-blank line of its section, so the blank line between [A]
// and [B] stays between them.
TEST(IniWrite, NewKeyGoesAfterTheSectionsLastLineBeforeBlankLines) {
    ScratchFolder folder;
    const std::string path = folder.file("a.ini");
    writeFile(path, "[A]\nx=1\n\n[B]\ny=2");
    ASSERT_TRUE(ini::writeKey(path, "A", "z", "3"));
    ASSERT_TRUE(ini::writeKey(path, "B", "w", "4"));
    // An LF file stays an LF file; the unterminated last line gets its line end.
    EXPECT_EQ(readFile(path), "[A]\nx=1\nz=3\n\n[B]\ny=2\nw=4\n");
}

// Line breaks in any part, '=' or brackets in a key, ']' in a section name, and an empty key or
// section name would change the file's structure. Each such write is refused, and the final check
// shows the file is unchanged.
TEST(IniWrite, RefusesTextsThatWouldChangeTheFileStructure) {
    ScratchFolder folder;
    const std::string path = folder.file("a.ini");
    writeFile(path, "[Settings]\nA=1\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"Settings", "A", "1\r\n[Settings]\r\nLogFile=/etc/passwd"},
        {"Settings", "A", "line\nbreak"},
        {"Settings", "B=C", "1"},
        {"Settings", "[B]", "1"},
        {"Settings", "", "1"},
        {"Set]tings", "A", "1"},
        {"", "A", "1"},
        {"Settings", "A\n", "1"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(ini::writeKey(path, c.section, c.key, c.value)) << c.key << "=" << c.value;
    EXPECT_EQ(readFile(path), "[Settings]\nA=1\n");
}

// A missing folder, a folder path and an empty path all make the write fail.
TEST(IniWrite, FailsWithoutTouchingAnUnreadableFileOrMissingFolder) {
    ScratchFolder folder;
    EXPECT_FALSE(ini::writeKey(folder.file("no/such/folder.ini"), "S", "K", "V"));
    EXPECT_FALSE(ini::writeKey(folder.path(), "S", "K", "V")); // a folder, not a file
    EXPECT_FALSE(ini::writeKey("", "S", "K", "V"));
}

// Deleting a key or section that does not exist still returns true. Names match without regard to
// case, and sectionNames and keyNames report the spelling found in the file.
TEST(IniDelete, RemovesKeyOrWholeSection) {
    ScratchFolder folder;
    const std::string path = folder.file("a.ini");
    writeFile(path, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n");
    EXPECT_TRUE(ini::deleteKey(path, "a", "X"));
    EXPECT_TRUE(ini::deleteKey(path, "A", "missing"));
    EXPECT_TRUE(ini::deleteSection(path, "b"));
    EXPECT_TRUE(ini::deleteSection(path, "missing"));
    EXPECT_EQ(readFile(path), "[A]\r\ny=2\r\n[C]\r\nw=4\r\n");
    EXPECT_EQ(ini::sectionNames(path), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(ini::keyNames(path, "c"), (std::vector<std::string>{"w"}));
}

// writeStruct stores the bytes as hex with a checksum, and readStruct returns exactly the bytes
// written. When an expected size is given, a stored length that differs from it is refused.
TEST(IniStruct, RoundTripsBytesWithChecksum) {
    ScratchFolder folder;
    const std::string path = folder.file("s.ini");
    const std::string bytes("\x00\x01\x7f\x80\xff line\r\nbreak", 17);
    ASSERT_TRUE(ini::writeStruct(path, "Settings", "Blob", bytes));
    EXPECT_EQ(ini::readStruct(path, "Settings", "Blob"), bytes);
    EXPECT_EQ(ini::readStruct(path, "Settings", "Blob", bytes.size()), bytes);
    EXPECT_EQ(ini::readStruct(path, "Settings", "Blob", bytes.size() + 1), std::nullopt);
    ASSERT_TRUE(ini::writeStruct(path, "Settings", "Empty", ""));
    // An empty blob is stored as the two digits "00".
    EXPECT_EQ(ini::readKey(path, "Settings", "Empty"), "00");
    EXPECT_EQ(ini::readStruct(path, "Settings", "Empty"), "");
}

TEST(IniStruct, KnownDigitsAndDamagedForms) {
    ScratchFolder folder;
    const std::string path = folder.file("s.ini");
    ASSERT_TRUE(ini::writeStruct(path, "S", "K", "AB"));
    EXPECT_EQ(ini::readKey(path, "S", "K"), "414283"); // 0x41 + 0x42 = 0x83
    writeFile(path, "[S]\nbad=414284\nodd=41428\nhex=41G283\nlow=4142"
                    "83\nnone=\n");
    // Each damaged form is refused: a checksum that does not match, an odd number of digits, and a
    // character that is not a hex digit.
    EXPECT_EQ(ini::readStruct(path, "S", "bad"), std::nullopt);
    EXPECT_EQ(ini::readStruct(path, "S", "odd"), std::nullopt);
    EXPECT_EQ(ini::readStruct(path, "S", "hex"), std::nullopt);
    EXPECT_EQ(ini::readStruct(path, "S", "low"), "AB");
    // An empty value is refused, unlike the "00" that an empty blob is stored as.
    EXPECT_EQ(ini::readStruct(path, "S", "none"), std::nullopt);
    EXPECT_EQ(ini::readStruct(path, "S", "missing"), std::nullopt);
}

// Files of 120,000 key lines: every operation reads them in one pass (a walk per
// line would take minutes here and run into the test's time-out).
TEST(IniLargeFile, EveryOperationOnManyKeys) {
    // The helper writes kHostileKeyCount keys named k0 to k119999 in [Settings], and a small
    // [Other] section follows them.
    ScratchFolder folder;
    const std::string path = folder.file("many.ini");
    writeFile(path, test_support::manyKeys("Settings") + "[Other]\r\nx=1\r\n");
    const std::vector<std::string> names = ini::keyNames(path, "settings");
    ASSERT_EQ(names.size(), std::size_t(test_support::kHostileKeyCount));
    EXPECT_EQ(names.front(), "k0");
    EXPECT_EQ(names.back(), "k119999");
    EXPECT_EQ(ini::sectionNames(path), (std::vector<std::string>{"Settings", "Other"}));
    EXPECT_EQ(ini::readKey(path, "Settings", "K119998"), "8");
    // x belongs to [Other], so it is not found in Settings.
    EXPECT_EQ(ini::readKey(path, "Settings", "x"), std::nullopt);

    ASSERT_TRUE(ini::writeKey(path, "Settings", "Added", "yes"));
    ASSERT_TRUE(ini::writeKey(path, "Settings", "k5", "changed"));
    EXPECT_TRUE(ini::deleteKey(path, "Settings", "k7"));
    const std::vector<std::string> after = ini::keyNames(path, "Settings");
    // One key was added and one deleted, so the count is unchanged. The added key is appended at
    // the end of its section.
    ASSERT_EQ(after.size(), std::size_t(test_support::kHostileKeyCount));
    EXPECT_EQ(after.back(), "Added");
    EXPECT_EQ(ini::readKey(path, "Settings", "k5"), "changed");
    EXPECT_EQ(ini::readKey(path, "Other", "x"), "1");
    // Deleting the large section leaves only [Other].
    EXPECT_TRUE(ini::deleteSection(path, "Settings"));
    EXPECT_EQ(ini::sectionNames(path), (std::vector<std::string>{"Other"}));
}

// A key repeated many times is listed once, and both reading and writing use the first occurrence.
TEST(IniLargeFile, RepeatedKeysAndSectionsCountOnce) {
    ScratchFolder folder;
    const std::string keys = folder.file("keys.ini");
    writeFile(keys, test_support::sameKey("Settings"));
    EXPECT_EQ(ini::keyNames(keys, "Settings"), (std::vector<std::string>{"Same"}));
    EXPECT_EQ(ini::readKey(keys, "Settings", "same"), "0");
    ASSERT_TRUE(ini::writeKey(keys, "Settings", "Same", "first only"));
    EXPECT_EQ(ini::readKey(keys, "Settings", "Same"), "first only");

    const std::string sections = folder.file("sections.ini");
    writeFile(sections, test_support::manySections());
    // A section name repeated many times is listed once, and keyNames reports its key once.
    EXPECT_EQ(ini::sectionNames(sections), (std::vector<std::string>{"S"}));
    EXPECT_EQ(ini::keyNames(sections, "S"), (std::vector<std::string>{"k"}));
    ASSERT_TRUE(ini::writeKey(sections, "S", "New", "1"));
    // The new key joins the first section of that name.
    EXPECT_EQ(ini::keyNames(sections, "S"), (std::vector<std::string>{"k", "New"}));
}

// While a ReadOnceScope for a path is alive, reads of that path answer from one parse of the file.
TEST(IniReadOnceScope, ReadsAnswerFromOneParseOfTheFile) {
    ScratchFolder folder;
    const std::string path = folder.file("once.ini");
    writeFile(path, "[A]\r\nKey=old\r\nOther=1\r\n");
    {
        const ini::ReadOnceScope once(path);
        // Changed behind the engine's back: the scope still answers from its parse.
        writeFile(path, "[A]\r\nKey=new\r\n");
        EXPECT_EQ(ini::readKey(path, "a", "KEY"), "old");
        EXPECT_EQ(ini::keyNames(path, "A"), (std::vector<std::string>{"Key", "Other"}));
        // A change through the engine is seen by the scope too.
        ASSERT_TRUE(ini::writeKey(path, "A", "Third", "3"));
        EXPECT_EQ(ini::readKey(path, "A", "Third"), "3");
        // The engine's write used the file as it then stood, including the change made behind its
        // back, so the scope now sees "new".
        EXPECT_EQ(ini::readKey(path, "A", "Key"), "new");
        // Only the scoped path is covered, so another file is still read from disk.
        EXPECT_EQ(ini::readKey(folder.file("other.ini"), "A", "Key"), std::nullopt);
    }
    // Once the scope has ended, reads go to the file again.
    writeFile(path, "[A]\r\nKey=later\r\n");
    EXPECT_EQ(ini::readKey(path, "A", "Key"), "later");
}

TEST(IniReadOnceScope, GivenBytesStandForTheFile) {
    ScratchFolder folder;
    const std::string path = folder.file("absent.ini");
    {
        // The given bytes are parsed in place of the file. The second [S] is ignored, so B is not
        // found, and the quotes around A's value are removed.
        const ini::ReadOnceScope once(path, std::string("[S]\nA=\"quoted\"\n[S]\nB=2\n"));
        EXPECT_EQ(ini::readKey(path, "S", "A"), "quoted");
        EXPECT_EQ(ini::readKey(path, "S", "B"), std::nullopt);
        EXPECT_EQ(ini::sectionNames(path), (std::vector<std::string>{"S"}));
    }
    // Passing std::nullopt makes the path read as a missing file until the end of the test.
    const ini::ReadOnceScope missing(path, std::nullopt);
    EXPECT_EQ(ini::readKey(path, "S", "A"), std::nullopt);
    EXPECT_TRUE(ini::keyNames(path, "S").empty());
}

} // namespace
} // namespace postvane
