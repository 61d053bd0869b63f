// Settings read from files of 120,000 key lines: the keys in use among them,
// reference chains up to and beyond the limit, and a loop of references, each
// read in time linear in the file (a quadratic read would run into the test's
// time-out).
#include "data/settings.h"

#include "data_file_helpers.h"
#include "support/hostile_ini.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using testing::ScratchFolder;
using testing::writeFile;

TEST(SettingsLargeFile, KeysAmongManyOthersAreFound) {
    ScratchFolder folder;
    const std::string path = folder.file("postvane.ini");
    writeFile(path, "[Settings]\r\nCharacterSet=UTF-8\r\n" +
                        test_support::manyKeys("Settings").substr(12) + "MaxPerConnect=4\r\n");
    const ProgramSettings settings = readSettingsFile(path);
    EXPECT_EQ(settings.characterSet.str(), "UTF-8");
    EXPECT_EQ(settings.maxPerConnect, 4);
    EXPECT_EQ(settings.contentType, 1);
}

TEST(SettingsLargeFile, ReferenceChainsAreFollowedUpToTheLimit) {
    ScratchFolder folder;
    const std::string path = folder.file("postvane.ini");
    const auto computerAfter = [&](int hops) {
        writeFile(path, test_support::referenceChain("Settings", "Computer", hops) +
                            test_support::manyKeys("Settings").substr(12));
        return readSettingsFile(path).computer.str();
    };
    EXPECT_EQ(computerAfter(int(kMaxReferenceHops)), "end");
    EXPECT_EQ(computerAfter(int(kMaxReferenceHops) + 1), "");

    // A chain through all 120,000 keys reads as "", as does one closed into a loop.
    writeFile(path, test_support::referenceChain("Settings", "Computer"));
    EXPECT_EQ(readSettingsFile(path).computer.str(), "");
    EXPECT_EQ(readSetting(path, "Settings", "r119990"), "end");
    std::string loop = test_support::referenceChain("Settings", "Computer", 50);
    loop.replace(loop.rfind("=end"), 4, "=$r1$");
    writeFile(path, loop);
    EXPECT_EQ(readSettingsFile(path).computer.str(), "");

    // A write goes through the chain as far as it is followed.
    writeFile(path, test_support::referenceChain("Settings", "Computer"));
    ASSERT_TRUE(writeSetting(path, "Settings", "Computer", "plain"));
    EXPECT_EQ(readSetting(path, "Settings", "r1"), "plain");
    EXPECT_EQ(readSetting(path, "Settings", "r119990"), "end");
}

} // namespace
} // namespace postvane
