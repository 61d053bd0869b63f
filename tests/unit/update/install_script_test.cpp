/*
 * Checks how the install script is built from the update lines and appended to the installer.
 * buildInstallScript fills in placeholders from InstallScriptPlaces and frames the lines.
 * encodeInstallScript turns the script into hex plus a digit count. appendInstallScript adds that
 * to the end of the installer file, which decodeAppendix reads back here.
 */
#include "update/install_script.h"

#include <gtest/gtest.h>

#include "temporary_folder.h"

namespace postvane {
namespace {

using testing_support::readFile;
using testing_support::TemporaryFolder;

// The archive name, temporary folder, program folder and program path, as the expected scripts use
// them for {ARCHIVE}, {TEMP}, {APPDIR} and the restart line.
const InstallScriptPlaces kPlaces{"tsetup.zip", "/opt/pv/UPDa1b2c3", "/opt/pv", "/opt/pv/postvane"};

// Reads the appendix back the way the installer does: the last 8 characters are
// the count of hex digits before them.
std::string decodeAppendix(const std::string& fileBytes, std::string* head) {
    // For a 7-byte script the last 8 characters are "0000000E", so count is 14 and the 14 hex
    // digits before them are taken.
    const std::size_t count = std::stoul(fileBytes.substr(fileBytes.size() - 8), nullptr, 16);
    const std::string hex = fileBytes.substr(fileBytes.size() - 8 - count, count);
    *head = fileBytes.substr(0, fileBytes.size() - 8 - count);
    std::string script;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        script += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return script;
}

TEST(InstallScript, ReplacesThePlaceholdersAndEndsWithRemoveSetup) {
    const std::vector<std::string> lines = {"UNZIP {TEMP}/{ARCHIVE} {APPDIR}",
                                            "COPY {TEMP}/a {TEMP}/b", "DELETE {APPDIR}/old.dll"};
    // The script starts with "SLEEP 3", joins lines with CRLF and ends with "REMOVESETUP" with no
    // line end after it.
    EXPECT_EQ(buildInstallScript(lines, kPlaces, RestartProgram::No),
              "SLEEP 3\r\n"
              "UNZIP /opt/pv/UPDa1b2c3/tsetup.zip /opt/pv\r\n"
              "COPY /opt/pv/UPDa1b2c3/a /opt/pv/UPDa1b2c3/b\r\n"
              "DELETE /opt/pv/old.dll\r\n"
              "REMOVESETUP");
}

TEST(InstallScript, RestartAddsRunWithTheQuotedProgramBeforeRemoveSetup) {
    EXPECT_EQ(buildInstallScript({}, kPlaces, RestartProgram::Yes),
              "SLEEP 3\r\nRUN \"/opt/pv/postvane\"\r\nREMOVESETUP");
}

TEST(InstallScript, LinesAreCutAfterReplacement) {
    // 2040 characters plus the 7 of "/opt/pv" make 2047 and stay whole. 2045 plus the replacement
    // is cut back to 2047, leaving "/o", so the limit applies after replacement.
    const std::string line = std::string(2040, 'x') + "{APPDIR}";
    const std::string script = buildInstallScript({line}, kPlaces, RestartProgram::No);
    EXPECT_EQ(script, "SLEEP 3\r\n" + std::string(2040, 'x') + "/opt/pv" + "\r\nREMOVESETUP");
    const std::string longer = std::string(2045, 'y') + "{APPDIR}";
    EXPECT_EQ(buildInstallScript({longer}, kPlaces, RestartProgram::No),
              "SLEEP 3\r\n" + std::string(2045, 'y') + "/o" + "\r\nREMOVESETUP");
}

TEST(InstallScript, AppendixIsUpperCaseHexAndTheDigitCount) {
    // Each byte becomes two upper-case hex digits, followed by the digit count as 8 hex digits.
    // For example, 200 bytes give 400 digits and then 00000190.
    EXPECT_EQ(encodeInstallScript("SLEEP 3"), "534C45455020330000000E");
    EXPECT_EQ(encodeInstallScript(std::string("\xff\x0a", 2)), "FF0A00000004");
    EXPECT_EQ(encodeInstallScript(std::string(200, 'A')).substr(400), "00000190");
}

TEST(InstallScript, AppendedToTheInstallerAndReadBack) {
    TemporaryFolder folder;
    // The trailing zero byte checks that the installer's own bytes come back unchanged ahead of
    // the appendix.
    const std::string installerBytes = std::string("#!/bin/sh\nexit 0\n") + std::string(1, '\0');
    const std::string installer = folder.write("tsetup.exe", installerBytes);
    const std::string script =
        buildInstallScript({"UNZIP {TEMP}/{ARCHIVE}"}, kPlaces, RestartProgram::Yes);
    ASSERT_TRUE(appendInstallScript(installer, script));
    std::string head;
    EXPECT_EQ(decodeAppendix(readFile(installer), &head), script);
    EXPECT_EQ(head, installerBytes);
}

TEST(InstallScript, AppendFailsWhenTheInstallerCannotBeWritten) {
    TemporaryFolder folder;
    EXPECT_FALSE(appendInstallScript(folder.file("missing/tsetup.exe"), "SLEEP 3"));
}

} // namespace
} // namespace postvane
