// The data-file steps of start-up with real switches, folders and a running
// copy in another process.
#include "data/settings.h"
#include "data/startup_data.h"
#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace postvane {
namespace {

using testing::MessageBoxRecorder;
using testing::ScratchFolder;
using testing::writeFile;

// Points the per-user folders at a scratch folder for one test.
class StartupDataTest : public ::testing::Test {
protected:
    // Both variables are saved before they are overwritten, with nullopt standing for "was unset",
    // so TearDown can put each back exactly or remove it again.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::filesystem::create_directory(m_runtime);
        // The runtime folder is left open to its owner only, since the XDG base directory rules
        // expect XDG_RUNTIME_DIR to be a folder with mode 0700.
        std::filesystem::permissions(m_runtime, std::filesystem::perms::owner_all);
        ::setenv("XDG_DATA_HOME", m_root.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    }
    // Restoring the variables and then clearing the command line and the chosen data folder means
    // no test sees the switches or folder of the one before it.
    void TearDown() override {
        for (const auto& [name, value] : m_saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        setCommandLine("");
        setDataFolder({});
    }

    ScratchFolder m_root;
    // Members are initialised in declaration order, so m_root must stay declared above the paths
    // built from it.
    std::string m_runtime = m_root.file("runtime");
    // The folder prepareDataFolder is expected to choose under XDG_DATA_HOME when no /path switch
    // is given.
    std::string m_defaultFolder = m_root.path() + "/Tarsel Works/PostVane";
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// prepareDataFolder reads the switch again on each call: with "/path:" the files sit in the chosen
// folder, and once the command line is cleared the same call goes back to the default folder.
TEST_F(StartupDataTest, DataFolderFollowsThePathSwitchAndSetsTheFilePaths) {
    const std::string chosen = m_root.file("chosen");
    setCommandLine(" /path:" + chosen);
    EXPECT_EQ(prepareDataFolder(), UpgradeOutcome::NothingToDo);
    EXPECT_EQ(settingsFilePath(), chosen + "/postvane.ini");
    EXPECT_EQ(accountsFilePath(), chosen + "/postvane.dat");

    setCommandLine("");
    EXPECT_EQ(prepareDataFolder(), UpgradeOutcome::NothingToDo);
    EXPECT_EQ(accountsFilePath(), m_defaultFolder + "/postvane.dat");
}

// A plain file named "blocker" makes any folder beneath it impossible to create: first through a
// /path value below it, then by making the blocker itself the data home, so the company folder is
// what fails.
TEST_F(StartupDataTest, ADataFolderThatCannotBeMadeIsReportedAndNeverTheRootFolder) {
    writeFile(m_root.file("blocker"), "a file where a folder should be");
    struct Case {
        const char* what;
        std::string commandLine;
        std::string dataHome;
        std::string named;
    };
    const std::vector<Case> cases = {
        {"PATH switch", " /path:" + m_root.file("blocker") + "/sub", m_root.path(),
         m_root.file("blocker") + "/sub"},
        {"data home", "", m_root.file("blocker"), m_root.file("blocker") + "/Tarsel Works"},
    };
    for (const Case& c : cases) {
        setCommandLine(c.commandLine);
        ::setenv("XDG_DATA_HOME", c.dataHome.c_str(), 1);
        MessageBoxRecorder boxes;
        // Each failure must give nullopt, exactly one message naming the folder that could not be
        // made, and no folder at all for the file paths.
        EXPECT_EQ(prepareDataFolder(), std::nullopt) << c.what;
        ASSERT_EQ(boxes.requests.size(), 1u) << c.what;
        EXPECT_NE(boxes.requests[0].text.find(c.named), std::string::npos) << c.what;
        EXPECT_NE(boxes.requests[0].text.find("cannot create its data folder"), std::string::npos)
            << c.what;
        // Bare file names show that no folder is set; joining them to an empty folder would have
        // put them at the root as "/postvane.ini".
        EXPECT_EQ(settingsFilePath(), "postvane.ini") << c.what;
        EXPECT_EQ(accountsFilePath(), "postvane.dat") << c.what;
    }
}

// "/uninstallx" only begins with the switch name, so it must not count, and no question may be
// asked.
TEST_F(StartupDataTest, UninstallNeedsItsSwitch) {
    MessageBoxRecorder boxes(MessageAnswer::Yes);
    setCommandLine(" /uninstallx");
    EXPECT_FALSE(runUninstallIfAsked());
    EXPECT_TRUE(boxes.requests.empty());
}

// Both folders hold data files, but the test expects only the default folder to be removed, its
// company folder to remain, and the /path folder to be left alone.
TEST_F(StartupDataTest, UninstallEmptiesTheDefaultFolderNotThePathSwitchFolder) {
    const std::string chosen = m_root.file("chosen");
    for (const std::string& folder : {m_defaultFolder, chosen}) {
        std::filesystem::create_directories(folder);
        writeFile(folder + "/postvane.dat", "accounts");
        writeFile(folder + "/postvane.ini", "settings");
    }
    setCommandLine(" /uninstall /path:" + chosen);
    MessageBoxRecorder boxes(MessageAnswer::Yes);
    EXPECT_TRUE(runUninstallIfAsked());
    EXPECT_FALSE(std::filesystem::exists(m_defaultFolder));
    EXPECT_TRUE(std::filesystem::exists(m_root.path() + "/Tarsel Works"));
    EXPECT_TRUE(std::filesystem::exists(chosen + "/postvane.dat"));
}

// The running copy saves its accounts when it closes; the uninstall waits for
// it, so the files it writes on the way out are removed too.
TEST_F(StartupDataTest, UninstallWaitsForTheRunningCopyToClose) {
    // The pipe lets the child tell the parent whether it claimed the instance, so the parent never
    // races ahead of the claim.
    std::filesystem::create_directories(m_defaultFolder);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool closing = false;
        // The child's callback only notes whether any request was Close; other requests leave the
        // flag unchanged.
        auto claim = claimInstanceAtStartup([&](InstanceRequest request) {
            closing = closing || request == InstanceRequest::Close;
        });
        (void)!::write(ready[1], claim.listener ? "y" : "n", 1);
        // The child listens for at most 100 rounds of a 100 ms poll, about ten seconds, stopping
        // early once Close arrives or if it holds no listener.
        for (int round = 0; round < 100 && !closing && claim.listener; ++round) {
            pollfd waiting{claim.listener->fileDescriptor(), POLLIN, 0};
            if (::poll(&waiting, 1, 100) > 0)
                claim.listener->processPendingRequests();
        }
        ::usleep(300 * 1000);
        // The delay before this write means the uninstall has to wait for the child's exit rather
        // than merely for its reply; exit status 0 records that Close was received.
        writeFile(m_defaultFolder + "/postvane.dat", "saved at exit");
        ::_exit(closing ? 0 : 1);
    }
    char answer = 0;
    // This read blocks until the child has written; 'y' means the child holds the listener.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    // With the child holding the instance, a second claim here is expected to hand over instead of
    // claiming.
    EXPECT_EQ(claimInstanceAtStartup({}).outcome, ClaimOutcome::HandedOver);

    setCommandLine(" /uninstall");
    MessageBoxRecorder boxes(MessageAnswer::Yes);
    EXPECT_TRUE(runUninstallIfAsked());
    int status = 0;
    // The folder check comes after the child has exited, so an absent folder means the file
    // written on the child's way out was removed too.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(m_defaultFolder));
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace postvane
