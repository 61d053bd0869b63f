/*
 * Checks the first page of the update wizard and the early exits of beginUpdateCheck. offeredState
 * builds wizard state for an offered version. initialWizardView turns that state and a
 * release-date text into captions, message, buttons and the version line. The check tests cover
 * cases that stop before any wizard is made: a missing request text, or an installer already
 * recorded.
 */
#include "update/update_check.h"

#include <gtest/gtest.h>

#include "temporary_folder.h"

namespace postvane {
namespace {

using testing_support::TemporaryFolder;

// Only the offered version "1.0" counts as not newer. The size of 1024 bytes shows as "1.0 KB" in
// the version line.
std::unique_ptr<UpdateWizardState> offeredState(const char* offered, bool critical) {
    auto state = std::make_unique<UpdateWizardState>();
    state->request.programName = "PostVane";
    state->request.version = "1.0.0";
    state->info.version = offered;
    state->info.size = 1024;
    state->newer = std::string(offered) != "1.0";
    state->critical = critical;
    return state;
}

TEST(UpdateWizardView, NoNewerVersionOffersOnlyClose) {
    const WizardView view = initialWizardView(*offeredState("1.0", false), "5 March 2026");
    EXPECT_EQ(view.caption, "PostVane - LiveRenew");
    EXPECT_EQ(view.heading, "  Update PostVane");
    // Only the part from the first blank line on is checked.
    EXPECT_EQ(view.message.substr(view.message.find("\r\n\r\n")),
              "\r\n\r\nCurrently there are no new updates for PostVane, please try again "
              "another time");
    EXPECT_FALSE(view.nextVisible);
    EXPECT_FALSE(view.restartBoxVisible);
    EXPECT_EQ(view.cancelText, "&Close");
    EXPECT_EQ(view.versionLine, "");
}

TEST(UpdateWizardView, NewerVersionAsksForNextAndShowsTheVersionLine) {
    const WizardView view = initialWizardView(*offeredState("1.1", false), "5 March 2026");
    EXPECT_EQ(view.message.substr(view.message.find("\r\n\r\n")),
              "\r\n\r\nThere is a new update package available for PostVane!\r\n"
              "Please click 'Next' to continue with the update...");
    EXPECT_TRUE(view.nextVisible);
    EXPECT_TRUE(view.restartBoxVisible);
    EXPECT_EQ(view.nextText, "&Next >");
    EXPECT_EQ(view.cancelText, "Cancel");
    EXPECT_EQ(view.restartBoxText, "&Restart program after completion");
    EXPECT_EQ(view.versionLine, "PostVane v1.1 (5 March 2026), 1.0 KB.");
}

TEST(UpdateWizardView, CriticalSentenceFollowsAfterOneBlank) {
    const WizardView view = initialWizardView(*offeredState("1.1", true), "d");
    // The critical sentence follows "!" after one space on the same line, ahead of the CRLF before
    // "Please click".
    EXPECT_NE(view.message.find("available for PostVane! This is a critical update and it is "
                                "recommended that you install it now\r\nPlease click"),
              std::string::npos);
}

TEST(UpdateCheck, MissingRequestTextsEndSilently) {
    UpdateRequest request{
        "http://127.0.0.1:9/updater.txt", "PostVane", "1.0", "http://x", "", "", "", {}};
    // Each of the four texts is cleared in turn on a copy, and each case must end with no wizard
    // and no message.
    for (std::string UpdateRequest::*field :
         {&UpdateRequest::infoAddress, &UpdateRequest::programName, &UpdateRequest::version,
          &UpdateRequest::productPage}) {
        UpdateRequest missing = request;
        missing.*field = "";
        const UpdateCheckStart start = beginUpdateCheck(missing, PendingInstaller());
        EXPECT_EQ(start.wizard, nullptr);
        EXPECT_EQ(start.message, "");
    }
}

TEST(UpdateCheck, APendingInstallerBlocksAnotherCheck) {
    TemporaryFolder folder;
    PendingInstaller pending;
    ASSERT_TRUE(pending.record(folder.write("tsetup.exe", "x")));
    // A recorded installer stops the check with a message asking for a restart, under the usual
    // caption.
    const UpdateRequest request{"http://127.0.0.1:9/updater.txt", "PostVane", "1.0", "http://x",
                                folder.file("postvane"),          "",         "",    {}};
    const UpdateCheckStart start = beginUpdateCheck(request, pending);
    EXPECT_EQ(start.wizard, nullptr);
    EXPECT_EQ(start.message, "You have already performed the update download. Restart the "
                             "application to complete the update");
    EXPECT_EQ(start.caption, "PostVane - LiveRenew");
}

} // namespace
} // namespace postvane
