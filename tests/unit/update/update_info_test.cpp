/*
 * Checks readUpdateInfo, which reads an INI-style update information file for one program, and the
 * text helpers around it. The [Settings] section gives the installer address (Stub). The program's
 * own section gives the version, date, archive Location, flags and numbered script lines.
 * readUpdateInfo returns these values with an UpdateInfoProblem. Other tests cover the server's
 * ERROR: answer, the size text, the release date and the version line built from them.
 */
#include "update/update_info.h"

#include <gtest/gtest.h>

#include "temporary_folder.h"

namespace postvane {
namespace {

using testing_support::TemporaryFolder;

// Lines end in CRLF here, while other tests use bare line feeds; both are read.
constexpr const char* kCompleteInfo = "[Settings]\r\n"
                                      "Stub=http://updates.example.org/tsetup.exe\r\n"
                                      "[PostVane]\r\n"
                                      "Version=1.1\r\n"
                                      "Modified=20260305\r\n"
                                      "Location=http://updates.example.org/pv11.zip\r\n"
                                      "Critical=1\r\n"
                                      "Size=1024\r\n"
                                      "Update1=UNZIP {TEMP}/{ARCHIVE}\r\n"
                                      "Update2=COPY {TEMP} {APPDIR}\r\n"
                                      "Signature=c2ln\r\n";

TEST(UpdateInfo, ReadsEveryValueOfTheProgramsSection) {
    TemporaryFolder folder;
    const UpdateInfoReading reading =
        readUpdateInfo(folder.write("updater1.tmpdat", kCompleteInfo), "PostVane");
    ASSERT_EQ(reading.problem, UpdateInfoProblem::None);
    const UpdateInfo& info = reading.info;
    EXPECT_EQ(info.stub, "http://updates.example.org/tsetup.exe");
    EXPECT_EQ(info.version, "1.1");
    EXPECT_EQ(info.modified, "20260305");
    EXPECT_EQ(info.location, "http://updates.example.org/pv11.zip");
    EXPECT_TRUE(info.critical);
    EXPECT_EQ(info.size, 1024);
    EXPECT_EQ(info.updateLines,
              (std::vector<std::string>{"UNZIP {TEMP}/{ARCHIVE}", "COPY {TEMP} {APPDIR}"}));
    EXPECT_EQ(info.signature, "c2ln");
}

TEST(UpdateInfo, UpdateLinesStopAtTheFirstGap) {
    TemporaryFolder folder;
    const std::string path = folder.write("u.tmpdat", "[Settings]\nStub=http://h/s\n[PostVane]\n"
                                                      "Version=2\nModified=20260101\n"
                                                      "Location=http://h/a\nUpdate1=first\n"
                                                      "Update3=third\nUpdate4=fourth\n");
    // Update1 is read and Update2 is missing, so Update3 and Update4 are never reached.
    EXPECT_EQ(readUpdateInfo(path, "PostVane").info.updateLines, std::vector<std::string>{"first"});
}

TEST(UpdateInfo, ValuesAreCutToTheirWidths) {
    TemporaryFolder folder;
    const std::string path =
        folder.write("u.tmpdat", "[Settings]\nStub=http://h/s\n[PostVane]\n"
                                 "Version=1.23456789012345678901234\nModified=2026010112345\n"
                                 "Location=http://h/" +
                                     std::string(3000, 'a') + "\n");
    const UpdateInfo info = readUpdateInfo(path, "PostVane").info;
    // The version keeps its first 19 characters and Modified its first 9, so "2026010112345"
    // becomes "202601011". Critical and Size are absent here and read as false and 0.
    EXPECT_EQ(info.version, "1.23456789012345678");
    EXPECT_EQ(info.modified, "202601011");
    EXPECT_EQ(info.location.size(), kMaxUpdateLocationLength);
    EXPECT_FALSE(info.critical);
    EXPECT_EQ(info.size, 0);
}

TEST(UpdateInfo, KeyReferencesAreFollowed) {
    TemporaryFolder folder;
    const std::string path = folder.write("u.tmpdat", "[Settings]\nStub=http://h/s\n[PostVane]\n"
                                                      "Version=$Current$\nCurrent=3.5\n"
                                                      "Modified=20260101\nLocation=http://h/a\n");
    // "$Current$" as a value is replaced by the value of key Current in that section.
    EXPECT_EQ(readUpdateInfo(path, "PostVane").info.version, "3.5");
}

TEST(UpdateInfo, ReportsWhatIsMissing) {
    TemporaryFolder folder;
    struct Case {
        const char* text;
        UpdateInfoProblem problem;
    };
    // The installer address is checked first, so no Stub, an empty Stub or an empty file give
    // NoInstaller. A missing Version, Modified or Location, or values only under another program's
    // name, give NoProduct.
    for (const Case& c : {
             Case{"[PostVane]\nVersion=2\nModified=20260101\nLocation=http://h/a\n",
                  UpdateInfoProblem::NoInstaller},
             Case{"[Settings]\nStub=\n[PostVane]\nVersion=2\nModified=1\nLocation=http://h/a\n",
                  UpdateInfoProblem::NoInstaller},
             Case{"[Settings]\nStub=http://h/s\n[PostVane]\nModified=1\nLocation=http://h/a\n",
                  UpdateInfoProblem::NoProduct},
             Case{"[Settings]\nStub=http://h/s\n[PostVane]\nVersion=2\nLocation=http://h/a\n",
                  UpdateInfoProblem::NoProduct},
             Case{"[Settings]\nStub=http://h/s\n[PostVane]\nVersion=2\nModified=1\n",
                  UpdateInfoProblem::NoProduct},
             Case{"[Settings]\nStub=http://h/s\n[OtherProgram]\nVersion=2\nModified=1\n"
                  "Location=http://h/a\n",
                  UpdateInfoProblem::NoProduct},
             Case{"", UpdateInfoProblem::NoInstaller},
         }) {
        EXPECT_EQ(readUpdateInfo(folder.write("u.tmpdat", c.text), "PostVane").problem, c.problem)
            << c.text;
    }
}

TEST(UpdateInfo, AFileReferenceFromTheServerIsRefused) {
    TemporaryFolder folder;
    const std::string secret = folder.write("secret.txt", "http://h/stolen");
    // A "$...$" value naming a local file must give LocalReference rather than the file's text.
    // This holds both directly in Stub and one step removed through the Where key.
    for (const std::string& text :
         {"[Settings]\nStub=$" + secret + "$\n[PostVane]\nVersion=2\nModified=1\nLocation=x\n",
          "[Settings]\nStub=http://h/s\n[PostVane]\nVersion=2\nModified=1\nLocation=$Where$\n"
          "Where=$" +
              secret + "$\n"}) {
        EXPECT_EQ(readUpdateInfo(folder.write("u.tmpdat", text), "PostVane").problem,
                  UpdateInfoProblem::LocalReference)
            << text;
    }
}

TEST(UpdateInfo, ServerErrorAnswerGivesTheTextAfterThePrefix) {
    // Only text starting with exactly "ERROR:" at its first character is an error answer, and the
    // rest of it is returned, possibly empty.
    EXPECT_EQ(serverErrorText("ERROR:Product discontinued"), "Product discontinued");
    EXPECT_EQ(serverErrorText("ERROR:"), "");
    EXPECT_FALSE(serverErrorText("error:lower case").has_value());
    EXPECT_FALSE(serverErrorText(" ERROR:late").has_value());
    EXPECT_FALSE(serverErrorText("[Settings]\nERROR:x").has_value());
}

TEST(UpdateInfo, SizeTextIsKilobytesWithOneDecimal) {
    // Bytes are divided by 1024 and shown with one decimal: 1536 gives 1.5, and 100 gives 0.098,
    // rounded to 0.1. Zero gives an empty text.
    EXPECT_EQ(updateSizeText(0), "");
    EXPECT_EQ(updateSizeText(1024), ", 1.0 KB.");
    EXPECT_EQ(updateSizeText(1536), ", 1.5 KB.");
    EXPECT_EQ(updateSizeText(100), ", 0.1 KB.");
    EXPECT_EQ(updateSizeText(10 * 1024 * 1024), ", 10240.0 KB.");
}

TEST(UpdateInfo, ReleaseDateAndVersionLine) {
    // The date must be eight digits as year, month and day, and month 13 is refused. It prints as
    // the day without a leading zero, the month name, then the year.
    const std::optional<ReleaseDate> date = parseReleaseDate("20260305");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(formatReleaseDate(*date), "5 March 2026");
    EXPECT_FALSE(parseReleaseDate("2026035").has_value());
    EXPECT_FALSE(parseReleaseDate("20261305").has_value());
    EXPECT_FALSE(parseReleaseDate("2026o305").has_value());
    UpdateInfo info;
    info.version = "1.1";
    info.size = 1024;
    // The line is the name, "v" and version, then the date in brackets, then the size text, which
    // drops out for size 0.
    EXPECT_EQ(updateVersionLine("PostVane", info, "5 March 2026"),
              "PostVane v1.1 (5 March 2026), 1.0 KB.");
    info.size = 0;
    EXPECT_EQ(updateVersionLine("PostVane", info, "5 March 2026"), "PostVane v1.1 (5 March 2026)");
}

} // namespace
} // namespace postvane
