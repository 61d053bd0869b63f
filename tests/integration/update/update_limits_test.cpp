// The limits of the update check against real peers on 127.0.0.1: an information
// file that drips or is too large ends the check with the usual message within
// the time limit; a hostile but small information file is read at once; Close
// stops an installer download that waits for data.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "peer_process.h"
#include "support/hostile_ini.h"
#include "temporary_folder.h"
#include "update/update_check.h"
#include "update/update_download.h"
#include "update/update_text.h"

namespace postvane {
namespace {

using testing_support::PeerProcess;
using testing_support::pythonPeer;
using testing_support::TemporaryFolder;
using Clock = std::chrono::steady_clock;

// Every check starts from this request. The program file points into the test's own folder, so
// expectNoInformation can show that nothing was written beside the program. The information file
// gets a whole-file limit of 1,500 ms on top of the 5,000 ms time-outs.
UpdateRequest requestFor(const std::string& address, const TemporaryFolder& program) {
    UpdateRequest request;
    request.infoAddress = address;
    request.programName = "PostVane";
    request.version = "1.0.0";
    request.productPage = "http://postvane.example.org/";
    request.programFile = program.file("postvane");
    request.timeouts = {5000, 5000, 5000, 0};
    request.infoTimeLimitMs = 1500;
    return request;
}

// A refused check must give no wizard and the no-information message, and it must leave the
// program folder empty.
void expectNoInformation(const UpdateCheckStart& start, const TemporaryFolder& program) {
    EXPECT_EQ(start.wizard, nullptr);
    EXPECT_EQ(start.message, UpdateText(kUpdateTextNoInformation));
    EXPECT_TRUE(std::filesystem::is_empty(program.path()));
}

TEST(UpdateLimits, ADrippingInformationFileEndsAtTheTimeLimit) {
    PeerProcess server(pythonPeer("hostile_server.py"));
    // A port of 0 or less means the peer script did not start, so the test stops instead of
    // checking against no server.
    ASSERT_GT(server.port(), 0);
    TemporaryFolder program;
    // Timing starts before the check, so the bound covers connecting as well as reading.
    const Clock::time_point began = Clock::now();
    expectNoInformation(
        beginUpdateCheck(requestFor(server.address("/drip-small"), program), PendingInstaller()),
        program);
    // The file would take 200 s; the limit ends it (the bound here is generous).
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(60));
}

TEST(UpdateLimits, AnInformationFileAboveTheCapIsRefused) {
    TemporaryFolder served;
    PeerProcess server(pythonPeer("file_server.py", {served.path()}));
    ASSERT_GT(server.port(), 0);
    std::string text = "[Settings]\r\nStub=http://127.0.0.1/s\r\n[PostVane]\r\nVersion=1.1\r\n"
                       "Modified=20260305\r\nLocation=http://127.0.0.1/a.zip\r\n";
    // fits.txt is padded with newlines to exactly kMaxUpdateInfoBytes bytes, and large.txt to
    // text.size() more than that. A file at the cap must be accepted and one past it refused. For
    // example, with a 120-byte text and a 65,536-byte cap, fits.txt is 65,536 bytes and large.txt
    // is 65,656.
    served.write("fits.txt", text + std::string(kMaxUpdateInfoBytes - text.size(), '\n'));
    served.write("large.txt", text + std::string(kMaxUpdateInfoBytes, '\n'));
    TemporaryFolder program;
    const UpdateCheckStart fits =
        beginUpdateCheck(requestFor(server.address("/fits.txt"), program), PendingInstaller());
    ASSERT_NE(fits.wizard, nullptr) << fits.message;
    // The wizard from the accepted file is closed with finishUpdateCheck before the file over the
    // cap is tried.
    EXPECT_EQ(finishUpdateCheck(*fits.wizard), 0);
    expectNoInformation(
        beginUpdateCheck(requestFor(server.address("/large.txt"), program), PendingInstaller()),
        program);
}

TEST(UpdateLimits, AHostileInformationFileUnderTheCapIsReadOnce) {
    TemporaryFolder served;
    PeerProcess server(pythonPeer("file_server.py", {served.path()}));
    ASSERT_GT(server.port(), 0);
    // The keys the check reads sit at the end of chains through 2,000 keys; a
    // chain longer than the limit reads as "".
    std::string text = "[Settings]\r\nStub=http://127.0.0.1/s\r\n" +
                       test_support::referenceChain("PostVane", "Critical", 2000) +
                       "Version=$r1950$\r\nModified=20260305\r\n"
                       "Location=http://127.0.0.1/a.zip\r\n";
    for (int line = 1; line <= 1000; ++line)
        text +=
            "Update" + std::to_string(line) + "=$r" + std::to_string(1990 - line % 50) + "$\r\n";
    // The file has to stay within the cap, so the check reads it rather than refusing it on size.
    ASSERT_LE(std::int64_t(text.size()), kMaxUpdateInfoBytes);
    served.write("updater.txt", text);
    TemporaryFolder program;
    const UpdateCheckStart start =
        beginUpdateCheck(requestFor(server.address("/updater.txt"), program), PendingInstaller());
    ASSERT_NE(start.wizard, nullptr) << start.message;
    // Version starts at r1950 and follows 51 keys, up to r2000, which holds "end".
    EXPECT_EQ(start.wizard->info.version, "end");
    // Critical starts the full chain through 2,000 keys, so it reads as empty and the update is
    // not critical.
    EXPECT_FALSE(start.wizard->critical);
    EXPECT_EQ(start.wizard->info.updateLines.size(), 1000u);
    EXPECT_EQ(start.wizard->info.updateLines.back(), "end");
    EXPECT_EQ(finishUpdateCheck(*start.wizard), 0);
}

TEST(UpdateLimits, ClosingTheWizardStopsADownloadThatWaitsForData) {
    PeerProcess server(pythonPeer("hostile_server.py"));
    ASSERT_GT(server.port(), 0);
    TemporaryFolder program;
    // The downloader and finishUpdateCheck are handed the same state object.
    auto state = std::make_shared<UpdateWizardState>();
    state->request = requestFor(server.address("/ok/10"), program);
    state->request.downloadFolder = program.path();
    // Per-read time-outs of a minute: only the stop can end the wait in time.
    state->request.timeouts = {60000, 60000, 60000, 0};
    state->programFolder = program.path();
    state->localInstaller = program.file("tsetup.exe");
    // Stub and location both point at the stalling path, so whichever one the downloader fetches,
    // it waits for body bytes.
    state->info.stub = server.address("/stall-body");
    state->info.location = server.address("/stall-body");
    state->info.size = 1000;
    state->info.signature = "c2lnbmVk";

    // Progress calls are ignored; only the final outcome is kept, and it is read after wait().
    struct Silent : UpdateDownloadObserver {
        void downloadStarted(const std::string&, const std::string&) override {}
        void progressRange(std::int64_t) override {}
        void progress(std::int64_t, const std::string&) override {}
        void downloadFinished(const UpdateDownloadOutcome& result) override { outcome = result; }
        UpdateDownloadOutcome outcome;
    } observer;
    PendingInstaller pending;
    UpdateDownloader downloader;
    ASSERT_TRUE(downloader.start(state, RestartProgram::No, observer, pending));
    // The 300 ms pause gives the download time to connect and start waiting before the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Clock::time_point closed = Clock::now();
    // Timing starts at the close. The time-outs are a minute each, so an end within 30 s can only
    // come from the stop.
    EXPECT_EQ(finishUpdateCheck(*state), 0);
    downloader.wait();
    EXPECT_LT(Clock::now() - closed, std::chrono::seconds(30));
    EXPECT_TRUE(downloader.finished());
    // The stopped download reports no installer and records nothing pending. It leaves no file in
    // the program folder, which is also its download folder.
    EXPECT_EQ(observer.outcome.errorText, UpdateText(kUpdateTextNoInstaller));
    EXPECT_FALSE(pending.isRecorded());
    EXPECT_TRUE(std::filesystem::is_empty(program.path()));
}

TEST(UpdateDownloadFolder, IsThePerUserCacheFolder) {
    TemporaryFolder home;
    // The earlier value is saved and later restored, or unset if there was none, so the rest of
    // the process sees the environment unchanged.
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_CACHE_HOME", home.file("cache").c_str(), 1);
    const std::string folder = updateDownloadFolder();
    EXPECT_EQ(folder, home.path() + "/cache/Tarsel Works/PostVane");
    // Masking with perms::all must give exactly owner_all (0700), so only the owner can read,
    // write or enter the folder.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    if (saved)
        ::setenv("XDG_CACHE_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

} // namespace
} // namespace postvane
