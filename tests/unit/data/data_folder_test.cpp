// The data folder: the PATH switch, the XDG base with company and product
// folders, failures, the documents folder and the small file tests.
#include "data/data_folder.h"

#include "data/switches.h"
#include "platform/file_system.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace postvane {
namespace {

using testing::ScratchFolder;
using testing::writeFile;

// SetUp saves HOME and the three XDG variables, unsets them, and points HOME at a scratch folder,
// so every default path lands inside it. TearDown puts each variable back, or unsets it if it had
// been unset. The command line is reset to empty at both ends, so a PATH switch from one test
// cannot reach another.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", m_home.path().c_str(), 1);
        setCommandLine("");
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        setCommandLine("");
    }

    ScratchFolder m_home;
    // Each entry pairs a variable's name with its saved value; nullopt means it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// With no XDG variables, the folder is HOME/.local/share/<company>/<product>. It is created on the
// first call, and the same path comes back on the second.
TEST_F(DataFolderTest, DefaultIsCompanyAndProductUnderLocalShare) {
    const std::string expected = m_home.path() + "/.local/share/Tarsel Works/PostVane";
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"), expected);
    EXPECT_TRUE(fileExists(expected, PathKind::Folder));
    // A second call finds the folders already there.
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"), expected);
}

// The trailing slash of XDG_DATA_HOME is dropped. A company name of only spaces is left out, so
// the product folder sits directly under the base. A blank product name gives an empty result.
TEST_F(DataFolderTest, XdgDataHomeAndBlankNames) {
    ScratchFolder data;
    ::setenv("XDG_DATA_HOME", (data.path() + "/").c_str(), 1);
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"),
              data.path() + "/Tarsel Works/PostVane");
    EXPECT_EQ(resolveDataFolder("  ", "PostVane"), data.path() + "/PostVane");
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "   "), "");
    // A relative XDG_DATA_HOME is not valid and is ignored, as the XDG rules say.
    ::setenv("XDG_DATA_HOME", "relative/place", 1);
    EXPECT_EQ(resolveDataFolder("", "PostVane"), m_home.path() + "/.local/share/PostVane");
}

// The /path: value may be quoted and may end in a slash, and other switches such as /cmd: are
// passed over. The switch is matched without regard to case and with a leading dash, and "APP"
// selects the program folder. PathSwitch::Ignore falls back to the default. /PATHX: is a different
// switch, so the default applies.
TEST_F(DataFolderTest, PathSwitchForms) {
    ScratchFolder target;
    const std::string wanted = target.path() + "/My Data";
    setCommandLine("/cmd:job.txt /path:\"" + wanted + "/\"");
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"), wanted);
    EXPECT_TRUE(fileExists(wanted, PathKind::Folder));
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane", PathSwitch::Ignore),
              m_home.path() + "/.local/share/Tarsel Works/PostVane");

    setCommandLine("-PATH:APP");
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"), fs::programFolder());

    setCommandLine("/PATHX:" + wanted);
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"),
              m_home.path() + "/.local/share/Tarsel Works/PostVane");
}

// A regular file where a folder must be created makes the resolution fail with an empty string.
// This holds both for a /path: value and for an XDG_DATA_HOME base.
TEST_F(DataFolderTest, AFolderThatCannotBeMadeGivesEmpty) {
    ScratchFolder target;
    writeFile(target.file("blocker"), "a file where a folder should be");
    setCommandLine("/path:" + target.file("blocker") + "/sub");
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane"), "");
    ::setenv("XDG_DATA_HOME", target.file("blocker").c_str(), 1);
    EXPECT_EQ(resolveDataFolder("Tarsel Works", "PostVane", PathSwitch::Ignore), "");
}

// With nothing set, the documents folder is HOME. The XDG_DOCUMENTS_DIR variable is used next. A
// user-dirs.dirs file under HOME/.config then takes precedence over the variable; $HOME is
// expanded, and CRLF line ends, leading spaces and a trailing slash are tolerated. Setting
// XDG_CONFIG_HOME switches to the file in that folder.
TEST_F(DataFolderTest, DocumentsFolderFollowsUserDirs) {
    EXPECT_EQ(documentsFolder(), m_home.path());
    ::setenv("XDG_DOCUMENTS_DIR", "/srv/documents", 1);
    EXPECT_EQ(documentsFolder(), "/srv/documents");
    std::filesystem::create_directories(m_home.file(".config"));
    writeFile(m_home.file(".config/user-dirs.dirs"),
              "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n  XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\r\n");
    EXPECT_EQ(documentsFolder(), m_home.path() + "/Papers");
    ScratchFolder config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    writeFile(config.file("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"/data/docs\"\n");
    EXPECT_EQ(documentsFolder(), "/data/docs");
}

// Without a kind, fileExists accepts a regular file; an empty path is never found, and "/" is a
// folder. fileSizeOrZero gives 0 both for a missing path and for a folder.
TEST(FileTests, ExistsAndSize) {
    ScratchFolder folder;
    writeFile(folder.file("five.txt"), "12345");
    EXPECT_TRUE(fileExists(folder.file("five.txt")));
    EXPECT_FALSE(fileExists(folder.file("five.txt"), PathKind::Folder));
    EXPECT_TRUE(fileExists(folder.path(), PathKind::Folder));
    EXPECT_FALSE(fileExists(folder.path(), PathKind::File));
    EXPECT_FALSE(fileExists(folder.file("none")));
    EXPECT_FALSE(fileExists(""));
    EXPECT_TRUE(fileExists("/", PathKind::Folder));
    EXPECT_EQ(fileSizeOrZero(folder.file("five.txt")), 5);
    EXPECT_EQ(fileSizeOrZero(folder.file("none")), 0);
    EXPECT_EQ(fileSizeOrZero(folder.path()), 0);
}

} // namespace
} // namespace postvane
