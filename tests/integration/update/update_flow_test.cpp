// A whole update against Python's http.server on 127.0.0.1: the information
// file, the installer and the archive, signed with a key made here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "peer_process.h"
#include "temporary_folder.h"
#include "test_signing.h"
#include "update/update_check.h"
#include "update/update_download.h"
#include "update/update_signature.h"
#include "update/update_text.h"

namespace postvane {
namespace {

using testing_support::PeerProcess;
using testing_support::pythonPeer;
using testing_support::readFile;
using testing_support::SigningKey;
using testing_support::TemporaryFolder;

constexpr const char* kProductPage = "http://postvane.example.org/";

// A linear congruential sequence. Each byte is the low 8 bits of the state shifted right by 16.
// Seeds 7 and 8 give different archives of the same size, used as the genuine and the tampered
// archive.
std::string archiveBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Records every callback so the tests can check the whole sequence afterwards. onProgress runs
// before each progress is recorded and lets a test act in the middle of a download.
struct RecordingObserver : UpdateDownloadObserver {
    void downloadStarted(const std::string& message, const std::string& detail) override {
        startedTexts = {message, detail};
    }
    void progressRange(std::int64_t maximum) override { ranges.push_back(maximum); }
    void progress(std::int64_t received, const std::string& detail) override {
        if (onProgress)
            onProgress();
        received_.push_back(received);
        details.push_back(detail);
    }
    void downloadFinished(const UpdateDownloadOutcome& result) override {
        outcome = result;
        finished = true;
    }

    std::pair<std::string, std::string> startedTexts;
    std::vector<std::int64_t> ranges;
    std::vector<std::int64_t> received_;
    std::vector<std::string> details;
    UpdateDownloadOutcome outcome;
    bool finished = false;
    std::function<void()> onProgress;
};

// What the installer finds at its end: the script, in hex, and the digit count.
std::string appendedScript(const std::string& installerBytes, std::size_t originalSize) {
    // Everything after the served installer's bytes is the appended part: hex digits followed by
    // an 8-digit hex count of those digits.
    const std::string tail = installerBytes.substr(originalSize);
    // For example, the script "AB" is appended as "4142" plus "00000004", so count is 4 and the
    // tail is 12 = 4 + 8.
    const std::size_t count = std::stoul(tail.substr(tail.size() - 8), nullptr, 16);
    EXPECT_EQ(count + 8, tail.size());
    std::string script;
    // Decodes two hex digits per character and stops before the 8 count digits.
    for (std::size_t i = 0; i + 1 < count; i += 2)
        script += static_cast<char>(std::stoi(tail.substr(i, 2), nullptr, 16));
    return script;
}

class UpdateFlow : public testing::Test {
protected:
    // Each test gets a fresh file server. The installer is a shell script that writes a marker
    // file into the program folder, and the archive is 300000 pseudo-random bytes.
    void SetUp() override {
        m_server = std::make_unique<PeerProcess>(pythonPeer("file_server.py", {m_served.path()}));
        ASSERT_GT(m_server->port(), 0);
        m_marker = m_program.file("installed.marker");
        m_installer = "#!/bin/sh\necho \"installer ran\" > '" + m_marker + "'\nexit 0\n";
        m_archive = archiveBytes(300000, 7);
        m_served.write("tsetup.exe", m_installer);
        m_served.write("pv11.zip", m_archive);
    }

    // Asks as version 1.0 of the program, whose file lies in m_program, and verifies with the
    // public key of the test's own key.
    UpdateRequest request() const {
        UpdateRequest request;
        request.infoAddress = m_server->address("/updater.txt");
        request.programName = "PostVane";
        request.version = "1.0.0";
        request.productPage = kProductPage;
        request.programFile = m_program.file("postvane");
        request.publicKey = m_key.publicKeyBase64();
        request.timeouts = {5000, 5000, 5000, 0};
        return request;
    }

    // The update information the server offers; `lines` are the install-script
    // lines as they are served ("$Update1$" is a reference to line 1).
    UpdateInfo offeredInfo(const std::string& version,
                           const std::vector<std::string>& lines = kScriptLines) const {
        UpdateInfo info;
        info.stub = m_server->address("/tsetup.exe");
        info.version = version;
        info.location = m_server->address("/pv11.zip");
        for (const std::string& line : lines)
            info.updateLines.push_back(line == "$Update1$" ? lines.front() : line);
        return info;
    }

    std::string signatureOver(const std::string& version, const std::string& archive,
                              const std::vector<std::string>& lines = kScriptLines) const {
        // The signature covers the program name, the offered information, the installer's bytes
        // and the archive, so changing any of them should fail verification.
        return m_key.signUpdate("PostVane", offeredInfo(version, lines), m_installer, archive);
    }

    void publishInformation(const std::string& version, const std::string& signature,
                            const std::vector<std::string>& lines = kScriptLines) {
        std::string script;
        for (std::size_t i = 0; i < lines.size(); ++i)
            script += "Update" + std::to_string(i + 1) + "=" + lines[i] + "\r\n";
        // Written with CR LF line ends: [Settings] holds the Stub address, and the program's
        // section holds the version, the archive address, the script lines and the signature.
        m_served.write("updater.txt",
                       "[Settings]\r\nStub=" + m_server->address("/tsetup.exe") +
                           "\r\n[PostVane]\r\nVersion=" + version +
                           "\r\nModified=20260305\r\nLocation=" + m_server->address("/pv11.zip") +
                           "\r\nCritical=0\r\nSize=0\r\n" + script + "Signature=" + signature +
                           "\r\n");
    }

    static inline const std::vector<std::string> kScriptLines = {
        "UNZIP {TEMP}/{ARCHIVE} {APPDIR}", "$Update1$"};

    // Where the update places files: the program file, the installer, the information copy and the
    // work folder.
    std::string programPath(const std::string& name) const { return m_program.file(name); }

    TemporaryFolder m_served;
    TemporaryFolder m_program;
    SigningKey m_key;
    std::unique_ptr<PeerProcess> m_server;
    std::string m_marker;
    std::string m_installer;
    std::string m_archive;
};

} // namespace

// Lets gtest show the parameter as "restart" or "no restart" in test output.
void PrintTo(RestartProgram restart, std::ostream* out) {
    *out << (restart == RestartProgram::Yes ? "restart" : "no restart");
}

namespace {

class WholeUpdate : public UpdateFlow, public testing::WithParamInterface<RestartProgram> {};

TEST_P(WholeUpdate, DownloadsVerifiesAppendsTheScriptAndStartsTheInstallerAtExit) {
    const RestartProgram restart = GetParam();
    publishInformation("1.1", signatureOver("1.1", m_archive));
    PendingInstaller pending;
    // The information is downloaded and kept as updater1.tmpdat in the program folder until
    // finishUpdateCheck.
    const UpdateCheckStart start = beginUpdateCheck(request(), pending);
    ASSERT_NE(start.wizard, nullptr) << start.message;
    UpdateWizardState& state = *start.wizard;
    EXPECT_TRUE(state.newer);
    EXPECT_FALSE(state.critical);
    EXPECT_TRUE(std::filesystem::exists(programPath("updater1.tmpdat")));
    // The date text is passed in by the caller and appears in parentheses after the program name
    // and version.
    EXPECT_EQ(initialWizardView(state, "5 March 2026").versionLine, "PostVane v1.1 (5 March 2026)");

    RecordingObserver observer;
    {
        UpdateDownloader downloader;
        ASSERT_TRUE(downloader.start(start.wizard, restart, observer, pending));
        // A second start while the first download runs is refused.
        EXPECT_FALSE(downloader.start(start.wizard, restart, observer, pending));
        downloader.wait();
    }
    const int expected = restart == RestartProgram::Yes ? 2 : 1;
    ASSERT_TRUE(observer.finished);
    EXPECT_EQ(observer.outcome.result, expected) << observer.outcome.errorText;
    EXPECT_EQ(observer.outcome.errorText, "");
    EXPECT_EQ(observer.outcome.message,
              UpdateText(kUpdateTextCompleted) + "\r\n\r\n" +
                  UpdateText(restart == RestartProgram::Yes ? kUpdateTextRestartNow
                                                            : kUpdateTextRestartByHand));
    EXPECT_EQ(observer.startedTexts.first, UpdateText(kUpdateTextConnecting));
    EXPECT_EQ(observer.startedTexts.second, UpdateText(kUpdateTextInitializing));
    // Two ranges, in order: the installer's size, then the archive's 300000 bytes.
    EXPECT_EQ(observer.ranges,
              (std::vector<std::int64_t>{std::int64_t(m_installer.size()), 300000}));
    ASSERT_FALSE(observer.details.empty());
    EXPECT_EQ(observer.details.back().rfind("Downloading... PostVane Update Files, ", 0), 0u)
        << observer.details.back();
    // 300000 / 1024 = 292.97, shown as 292 KB, so the size is rounded down.
    EXPECT_NE(observer.details.back().find(" KB (of 292 KB)"), std::string::npos);

    const std::string installerPath = programPath("tsetup.exe");
    const std::string installed = readFile(installerPath);
    ASSERT_GT(installed.size(), m_installer.size());
    EXPECT_EQ(installed.substr(0, m_installer.size()), m_installer);
    const std::string work = state.workFolder;
    // The work folder is created inside the program folder, with a name starting with "UPD".
    EXPECT_EQ(work.rfind(m_program.path() + "/UPD", 0), 0u) << work;
    // {TEMP} becomes the work folder, {ARCHIVE} becomes tsetup.zip, and {APPDIR} becomes the
    // program folder.
    const std::string unzip = "UNZIP " + work + "/tsetup.zip " + m_program.path();
    // The script starts with SLEEP 3. RUN is present only with a restart, and REMOVESETUP ends the
    // script without a trailing CR LF.
    std::string script = "SLEEP 3\r\n" + unzip + "\r\n" + unzip + "\r\n";
    if (restart == RestartProgram::Yes)
        script += "RUN \"" + programPath("postvane") + "\"\r\n";
    script += "REMOVESETUP";
    EXPECT_EQ(appendedScript(installed, m_installer.size()), script);
    EXPECT_EQ(readFile(work + "/tsetup.zip"), m_archive);
    EXPECT_EQ(pending.path(), installerPath);

    // Finishing removes the information copy but keeps the installer for the exit step.
    EXPECT_EQ(finishUpdateCheck(state), expected);
    EXPECT_FALSE(std::filesystem::exists(programPath("updater1.tmpdat")));
    EXPECT_TRUE(std::filesystem::exists(installerPath));

    // While the installer is recorded in pending, a new check opens no wizard and answers with the
    // "done previously" text.
    const UpdateCheckStart again = beginUpdateCheck(request(), pending);
    EXPECT_EQ(again.wizard, nullptr);
    EXPECT_EQ(again.message, UpdateText(kUpdateTextDonePreviously));

    // The exit step.
    const std::optional<pid_t> process = pending.start();
    ASSERT_TRUE(process.has_value());
    int status = -1;
    ::waitpid(*process, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(m_marker), "installer ran\n");
}

INSTANTIATE_TEST_SUITE_P(RestartBox, WholeUpdate,
                         testing::Values(RestartProgram::Yes, RestartProgram::No),
                         [](const testing::TestParamInfo<RestartProgram>& info) {
                             // Names the instances "Ticked" and "NotTicked" after the restart box.
                             return info.param == RestartProgram::Yes ? "Ticked" : "NotTicked";
                         });

// Any entry still in the program folder fails the test, with its path in the message.
void expectNothingLeft(const TemporaryFolder& program) {
    for (const auto& entry : std::filesystem::directory_iterator(program.path()))
        ADD_FAILURE() << "left behind: " << entry.path();
}

TEST_F(UpdateFlow, ADownloadThatDoesNotMatchTheSignatureIsRefused) {
    struct Case {
        std::string name;
        std::string signature;
        // By default the served script lines are the signed ones. Only the cases after the comment
        // above serve different lines.
        std::vector<std::string> servedLines = kScriptLines;
    };
    const std::string tampered = archiveBytes(300000, 8);
    const std::string genuine = signatureOver("1.1", m_archive);
    // A genuine signature kept by someone who changes the install script on its way.
    const std::vector<Case> cases = {
        {"other archive", signatureOver("1.1", tampered)},
        {"other version", signatureOver("1.2", m_archive)},
        {"other key",
         SigningKey().signUpdate("PostVane", offeredInfo("1.1"), m_installer, m_archive)},
        {"no signature", ""},
        {"script line changed", genuine, {"UNZIP {TEMP}/{ARCHIVE} {APPDIR}", "RUN /bin/evil"}},
        {"script line added", genuine,
         {"UNZIP {TEMP}/{ARCHIVE} {APPDIR}", "$Update1$", "RUN /bin/evil"}},
        {"script line removed", genuine, {"UNZIP {TEMP}/{ARCHIVE} {APPDIR}"}},
    };
    // Each case republishes updater.txt and runs a new check. The check still opens a wizard, so
    // the refusal comes only from the download's signature check.
    for (const Case& c : cases) {
        publishInformation("1.1", c.signature, c.servedLines);
        PendingInstaller pending;
        const UpdateCheckStart start = beginUpdateCheck(request(), pending);
        ASSERT_NE(start.wizard, nullptr) << c.name;
        RecordingObserver observer;
        EXPECT_EQ(runUpdateDownload(*start.wizard, RestartProgram::Yes, observer, pending), 0)
            << c.name;
        EXPECT_EQ(observer.outcome.errorText, UpdateText(kUpdateTextBadSignature)) << c.name;
        EXPECT_EQ(observer.outcome.message, UpdateText(kUpdateTextFailed) + " " + kProductPage);
        // Nothing may be recorded for exit, and pending.start must start nothing.
        EXPECT_FALSE(pending.isRecorded()) << c.name;
        EXPECT_FALSE(pending.start().has_value());
        EXPECT_EQ(finishUpdateCheck(*start.wizard), 0);
        expectNothingLeft(m_program);
    }
    // After all cases, the marker does not exist, so no installer ran.
    EXPECT_FALSE(std::filesystem::exists(m_marker));
}

TEST_F(UpdateFlow, AMissingArchiveFailsAndCleansUp) {
    publishInformation("1.1", signatureOver("1.1", m_archive));
    // The archive is removed after publishing, so the information is still offered but the archive
    // download fails.
    std::filesystem::remove(m_served.file("pv11.zip"));
    PendingInstaller pending;
    const UpdateCheckStart start = beginUpdateCheck(request(), pending);
    ASSERT_NE(start.wizard, nullptr);
    RecordingObserver observer;
    EXPECT_EQ(runUpdateDownload(*start.wizard, RestartProgram::No, observer, pending), 0);
    EXPECT_EQ(observer.outcome.errorText, UpdateText(kUpdateTextNoArchive));
    EXPECT_EQ(finishUpdateCheck(*start.wizard), 0);
    expectNothingLeft(m_program);
}

TEST_F(UpdateFlow, ClosingTheWizardStopsTheDownload) {
    publishInformation("1.1", signatureOver("1.1", m_archive));
    PendingInstaller pending;
    const UpdateCheckStart start = beginUpdateCheck(request(), pending);
    ASSERT_NE(start.wizard, nullptr);
    RecordingObserver observer;
    // Closes the wizard from inside the first progress callback, while the download is running.
    observer.onProgress = [&] { finishUpdateCheck(*start.wizard); };
    EXPECT_EQ(runUpdateDownload(*start.wizard, RestartProgram::Yes, observer, pending), 0);
    // The close lands during the installer's transfer (stopped at once) or, when
    // it came in one piece, before the archive's.
    EXPECT_TRUE(observer.outcome.errorText == UpdateText(kUpdateTextNoInstaller) ||
                observer.outcome.errorText == UpdateText(kUpdateTextNoArchive))
        << observer.outcome.errorText;
    EXPECT_FALSE(pending.isRecorded());
    expectNothingLeft(m_program);
}

// The server offers the same version as the request's 1.0, so newer is false and the view only
// offers Close.
TEST_F(UpdateFlow, TheSameVersionHasNoNewUpdates) {
    publishInformation("1.0", signatureOver("1.0", m_archive));
    const UpdateCheckStart start = beginUpdateCheck(request(), PendingInstaller());
    ASSERT_NE(start.wizard, nullptr);
    EXPECT_FALSE(start.wizard->newer);
    const WizardView view = initialWizardView(*start.wizard, "5 March 2026");
    EXPECT_NE(view.message.find("Currently there are no new updates for PostVane"),
              std::string::npos);
    EXPECT_FALSE(view.nextVisible);
    EXPECT_EQ(view.cancelText, "&Close");
    EXPECT_EQ(finishUpdateCheck(*start.wizard), 0);
    expectNothingLeft(m_program);
}

struct RefusedInformation {
    const char* name;
    // When content is nullptr, no updater.txt is written, so the file server has nothing at that
    // address.
    const char* content; // nullptr: not on the server
    int text;
    const char* detail;
};

void PrintTo(const RefusedInformation& information, std::ostream* out) {
    *out << information.name;
}

class UpdateFlowRefused : public UpdateFlow,
                          public testing::WithParamInterface<RefusedInformation> {};

TEST_P(UpdateFlowRefused, EndsWithAMessageAndNoFiles) {
    const RefusedInformation& c = GetParam();
    if (c.content)
        m_served.write("updater.txt", c.content);
    const UpdateCheckStart start = beginUpdateCheck(request(), PendingInstaller());
    EXPECT_EQ(start.wizard, nullptr);
    // The message is the text for the case, followed by its detail; only the ServerError case has
    // a detail.
    EXPECT_EQ(start.message, UpdateText(c.text) + c.detail);
    EXPECT_EQ(start.caption, "PostVane - LiveRenew");
    expectNothingLeft(m_program);
}

// The cases are: no file; an "ERROR:" answer whose text is passed on after ":\r\n\r\n"; no Stub;
// no Version; and a Stub written as a $-enclosed local path. Each is refused before a wizard
// opens.
INSTANTIATE_TEST_SUITE_P(
    Information, UpdateFlowRefused,
    testing::Values(
        RefusedInformation{"NotOnServer", nullptr, kUpdateTextNoInformation, ""},
        RefusedInformation{"ServerError", "ERROR:Maintenance until noon", kUpdateTextNoResult,
                           ":\r\n\r\nMaintenance until noon"},
        RefusedInformation{"NoStub",
                           "[PostVane]\r\nVersion=1.1\r\nModified=20260305\r\nLocation=http://"
                           "127.0.0.1/a.zip\r\n",
                           kUpdateTextNoInstaller, ""},
        RefusedInformation{"NoVersion",
                           "[Settings]\r\nStub=http://127.0.0.1/s\r\n[PostVane]\r\n"
                           "Modified=20260305\r\nLocation=http://127.0.0.1/a.zip\r\n",
                           kUpdateTextNoProduct, ""},
        RefusedInformation{"LocalFileReference",
                           "[Settings]\r\nStub=$/etc/hostname$\r\n[PostVane]\r\nVersion=1.1\r\n"
                           "Modified=20260305\r\nLocation=http://127.0.0.1/a.zip\r\n",
                           kUpdateTextNoInformation, ""}),
    [](const testing::TestParamInfo<RefusedInformation>& info) { return info.param.name; });

} // namespace
} // namespace postvane
