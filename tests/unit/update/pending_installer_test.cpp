/*
 * Checks PendingInstaller, which records one installer path and later starts it as a separate
 * process. record accepts only an existing file, and only once. start refuses when nothing is
 * recorded or the file changed after recording; otherwise it returns the child's id, which the
 * tests reap with waitpid.
 */
#include "update/pending_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "temporary_folder.h"

namespace postvane {
namespace {

using testing_support::readFile;
using testing_support::TemporaryFolder;

// The marker file's existence shows the installer ran.
std::string markerScript(const std::string& marker) {
    return "#!/bin/sh\necho \"started $0\" > '" + marker + "'\nexit 0\n";
}

// Gives the child's exit code, or -1 when it did not exit normally.
int waitForExit(pid_t process) {
    int status = 0;
    ::waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PendingInstaller, StartsTheRecordedInstallerAndRemovesItsFile) {
    TemporaryFolder folder;
    const std::string marker = folder.file("marker");
    // The installer reads itself through $0 (its appended script), even once its
    // file is gone from the folder.
    const std::string installer = folder.write(
        "tsetup.exe", "#!/bin/sh\nsleep 0.2\ntail -c 6 \"$0\" > '" + marker + "'\n#TAIL\n");
    ::chmod(installer.c_str(), 0600);
    PendingInstaller pending;
    EXPECT_FALSE(pending.isRecorded());
    ASSERT_TRUE(pending.record(installer));
    EXPECT_EQ(pending.path(), installer);
    const std::optional<pid_t> process = pending.start();
    ASSERT_TRUE(process.has_value());
    // The file is gone when start returns, while the script is still sleeping before it reads
    // itself.
    EXPECT_FALSE(std::filesystem::exists(installer));
    EXPECT_EQ(waitForExit(*process), 0);
    // "#TAIL\n" is the file's last 6 bytes, the part tail -c 6 copies.
    EXPECT_EQ(readFile(marker), "#TAIL\n");
}

TEST(PendingInstaller, IsRecordedOnceAndStaysSet) {
    TemporaryFolder folder;
    const std::string first = folder.write("a", "#!/bin/sh\n");
    const std::string second = folder.write("b", "#!/bin/sh\n");
    PendingInstaller pending;
    EXPECT_FALSE(pending.record(""));
    EXPECT_FALSE(pending.record(folder.file("missing")));
    EXPECT_FALSE(pending.isRecorded());
    EXPECT_TRUE(pending.record(first));
    EXPECT_FALSE(pending.record(second));
    EXPECT_EQ(pending.path(), first);
}

TEST(PendingInstaller, NothingStartsWithoutARecordOrWhenTheFileChanged) {
    TemporaryFolder folder;
    const std::string marker = folder.file("marker");
    EXPECT_FALSE(PendingInstaller().start().has_value());

    const std::string installer = folder.write("tsetup.exe", markerScript(marker));
    PendingInstaller pending;
    ASSERT_TRUE(pending.record(installer));
    // Rewriting the same path after record must make start refuse; the absent marker shows the
    // script never ran.
    folder.write("tsetup.exe", markerScript(marker) + "# swapped after the check\n");
    EXPECT_FALSE(pending.start().has_value());
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(PendingInstaller, FileNamesAreNeverInterpretedByAShell) {
    TemporaryFolder folder;
    const std::string marker = folder.file("marker");
    // The name must reach the process as a plain file name: the script runs, and no "injected"
    // file appears in the folder or the working folder.
    const std::string installer = folder.write("setup; touch injected", markerScript(marker));
    PendingInstaller pending;
    ASSERT_TRUE(pending.record(installer));
    const std::optional<pid_t> process = pending.start();
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(waitForExit(*process), 0);
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists(folder.file("injected")));
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

} // namespace
} // namespace postvane
