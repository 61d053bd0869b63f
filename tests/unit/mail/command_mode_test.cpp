// Command mode: the script file, the log it starts, the box it shows, and whole
// runs against an SMTP server inside the test process.
#include "mail/command_mode.h"
#include "platform/input_file.h"

#include "data/account.h"
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "mail/mailout_text.h"
#include "mailout_fake_server.h"
#include "mailout_test_support.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace postvane {
namespace {

using test::FakeSmtpServer;

// Every line, including the last, is followed by lineEnd, so {"a", "b"} gives "a\r\nb\r\n".
std::string script(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

// Only parses scripts into an Account; no server, log or message box is involved.
class CommandModeScriptTest : public ::testing::Test {
protected:
    // TestAddress is filled first so the checks can prove that loading a script clears it rather
    // than keeping what the account held.
    Account load(const std::string& text) {
        Account account;
        account.TestAddress = "left@over.test"; // whatever entry 0 held is cleared
        loadScript(text, account);
        return account;
    }
    test::ScratchFolder m_folder;
};

TEST_F(CommandModeScriptTest, LinesAfterTheTenthSetHeadersUnsubscribeAndDkim) {
    const std::vector<std::string> ten(10, "");
    std::vector<std::string> lines = ten;
    for (const char* extra : {"Header: X-Campaign: spring", "", "HEADER:X-Two: 2",
                              "Unsubscribe-URL:  https://example.org/u?id=1 ",
                              "unsubscribe-mail: leave@example.org", "DKIM-Domain: example.org",
                              "Dkim-Selector: pv", "DKIM-Key: /keys/pv.pem"})
        lines.push_back(extra);
    const Account account = load(script(lines));
    ASSERT_EQ(account.Headers.size(), 2u);
    EXPECT_EQ(account.Headers[0].Name, "X-Campaign");
    EXPECT_EQ(account.Headers[1].Value, "2");
    EXPECT_EQ(account.Mailing.UnsubscribeUrl, "https://example.org/u?id=1");
    EXPECT_EQ(account.Mailing.UnsubscribeMail, "leave@example.org");
    EXPECT_EQ(account.Mailing.DkimDomain, "example.org");
    EXPECT_EQ(account.Mailing.DkimSelector, "pv");
    EXPECT_EQ(account.Mailing.DkimKeyPath, "/keys/pv.pem");

    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Colour: blue", "Line 11 "},
        {"no colon", "Line 11 "},
        {"DKIM-Key:", "Line 11 "},
        {"Header: Subject: twice", "Line 11 "},
        {"Header: no colon", "Line 11 "},
    };
    for (const auto& [line, start] : refused) {
        std::vector<std::string> bad = ten;
        bad.push_back(line);
        const std::string problem = readScriptExtras(script(bad)).problem;
        // rfind with position 0 can only match at the start, so this checks that the problem
        // begins with the expected line prefix.
        EXPECT_EQ(problem.rfind(start, 0), 0u) << line << " -> " << problem;
    }
    // A name given twice is reported at its second line, 12 here, and LF-only line ends number the
    // lines the same way.
    std::vector<std::string> twice = ten;
    twice.push_back("DKIM-Domain: a.org");
    twice.push_back("DKIM-Domain: b.org");
    EXPECT_EQ(readScriptExtras(script(twice, "\n")).problem.rfind("Line 12 ", 0), 0u);
    // Ten lines and no extras give an empty problem.
    EXPECT_EQ(readScriptExtras(script(ten)).problem, "");
    std::vector<std::string> fields = ten;
    fields.push_back("fields:  /lists/members.csv ");
    EXPECT_EQ(readScriptExtras(script(fields)).fieldsPath, "/lists/members.csv");
    fields.push_back("Fields: /lists/other.csv");
    EXPECT_EQ(readScriptExtras(script(fields)).problem.rfind("Line 12 ", 0), 0u);
}

// The ten lines fill, in order, server, user name, password, from address, from name, address
// list, subject, content type and character set, body file path and attachment list.
TEST_F(CommandModeScriptTest, TheTenLinesFillTheAccountAndItsOneMessage) {
    const std::string body = m_folder.file("body.txt");
    // The length 13 is given explicitly so the embedded NUL and the 0xFF byte are written; the
    // check at 341 proves the body file is read as raw bytes.
    test::writeFile(body, std::string("Hi\r\n\0binary\xff", 13));
    const Account account =
        load(script({"mail.example.org:2525", "ann", "secret", "ann@example.org", "Ann",
                     "a@x.org,b@y.org", "News", "text/html;UTF-8", body, "/tmp/a.pdf|/tmp/b.png"}));
    EXPECT_EQ(account.Server.view(), "mail.example.org:2525");
    EXPECT_EQ(account.UserName.view(), "ann");
    EXPECT_EQ(account.Password.view(), "secret");
    EXPECT_EQ(account.FromAddr.view(), "ann@example.org");
    EXPECT_EQ(account.FromName.view(), "Ann");
    EXPECT_EQ(account.Addresses, "a@x.org,b@y.org");
    // The account name is not taken from the script but from the program text UI_CMDMODE.
    EXPECT_EQ(account.Name.view(), ProgramText("UI_CMDMODE"));
    EXPECT_EQ(account.SelectedMessage, 0);
    EXPECT_EQ(account.Auth, 0);
    EXPECT_EQ(account.TestAddress.view(), "");
    EXPECT_TRUE(account.Headers.empty());
    ASSERT_EQ(account.Messages.size(), 1u);
    const MailMessage& message = account.Messages[0];
    EXPECT_EQ(message.Subject.view(), "News");
    EXPECT_EQ(message.ContentType.view(), "text/html");
    EXPECT_EQ(message.CharacterSet.view(), "UTF-8");
    EXPECT_EQ(message.Body, std::string("Hi\r\n\0binary\xff", 13)) << "read as bytes";
    EXPECT_EQ(message.Attachments, "/tmp/a.pdf|/tmp/b.png");
    EXPECT_TRUE(message.LastSent.isZero());
}

// Only the first two parts are used: anything after the second semicolon is dropped, a missing
// part is empty and blanks around the parts are kept.
TEST_F(CommandModeScriptTest, LineEightIsSplitAtItsFirstTwoSemicolons) {
    const struct {
        const char* line;
        const char* contentType;
        const char* characterSet;
    } cases[] = {
        {"text/html;UTF-8", "text/html", "UTF-8"},
        {"text/plain", "text/plain", ""},
        {"text/plain;ISO-8859-1;format=flowed", "text/plain", "ISO-8859-1"},
        {";UTF-8", "", "UTF-8"},
        {" text/plain ; UTF-8 ", " text/plain ", " UTF-8 "}, // used unchanged
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The script has eight lines; the missing body and attachment lines read as empty.
        const Account account = load(script({"s", "", "", "", "", "", "", c.line}));
        EXPECT_EQ(account.Messages.at(0).ContentType.view(), c.contentType) << c.line;
        EXPECT_EQ(account.Messages.at(0).CharacterSet.view(), c.characterSet) << c.line;
    }
}

// Loading the same ten lines with CR LF and with LF alone must give the same fields.
TEST_F(CommandModeScriptTest, LinesEndingInLfAloneReadTheSame) {
    const std::vector<std::string> lines = {"smtp.test", "u",       "p",       "ann@example.org",
                                            "Ann",       "a@x.org", "Subject", "text/plain;UTF-8",
                                            "",          ""};
    const Account withCrLf = load(script(lines));
    const Account withLf = load(script(lines, "\n"));
    EXPECT_EQ(withLf.Server, withCrLf.Server);
    EXPECT_EQ(withLf.FromName, withCrLf.FromName);
    EXPECT_EQ(withLf.Addresses, "a@x.org");
    EXPECT_EQ(withLf.Messages.at(0).CharacterSet.view(), "UTF-8");
}

// A two-line script without a final line end still fills the first two fields, leaves the rest
// empty and creates the one message.
TEST_F(CommandModeScriptTest, MissingLinesReadAsEmptyAndLongLinesAreCut) {
    const Account shortScript = load("only.server\r\nuser");
    EXPECT_EQ(shortScript.Server.view(), "only.server");
    EXPECT_EQ(shortScript.UserName.view(), "user");
    EXPECT_EQ(shortScript.FromAddr.view(), "");
    EXPECT_EQ(shortScript.Addresses, "");
    ASSERT_EQ(shortScript.Messages.size(), 1u);
    EXPECT_EQ(shortScript.Messages[0].Body, "");

    // A 300-character server line is cut to 127 characters and a 100-character user line to 63.
    const Account longLines = load(script({std::string(300, 's'), std::string(100, 'u')}));
    EXPECT_EQ(longLines.Server.length(), 127u);
    EXPECT_EQ(longLines.UserName.length(), 63u);
}

// A script that is valid UTF-8 is kept as it is, a leading UTF-8 byte-order mark is dropped, and
// any other bytes are read as Windows-1252 and turned into UTF-8, so the single byte \xfc becomes
// \xc3\xbc.
TEST_F(CommandModeScriptTest, ScriptFileIsUtf8WhenValidElseWindows1252) {
    struct Case {
        const char* what;
        std::string file;
        std::string subject;
    };
    const std::vector<Case> cases = {
        {"UTF-8", script({"s", "", "", "a@x.org", "", "b@y.org", "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x91\x8b"}),
         "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x91\x8b"},
        {"UTF-8 with a byte-order mark",
         "\xef\xbb\xbf" + script({"s", "", "", "a@x.org", "", "b@y.org", "\xce\xb1"}), "\xce\xb1"},
        {"Windows-1252", script({"s", "", "", "a@x.org", "", "b@y.org", "Gr\xfc\xdf" "e \x96"}),
         "Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x93"},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder.file("job.txt");
        test::writeFile(path, c.file);
        Account account;
        // loadScriptFile reports success with true; the remaining checks run only when it
        // succeeded.
        ASSERT_TRUE(loadScriptFile(path, account)) << c.what;
        EXPECT_EQ(account.Server.view(), "s") << c.what;
        EXPECT_EQ(account.Messages.at(0).Subject.view(), c.subject) << c.what;
    }
}

// The address line is about 19 MB long and must not be cut as the server and user name lines are.
TEST_F(CommandModeScriptTest, AMillionAddressLineIsReadWhole) {
    std::string addresses;
    for (int index = 0; index < 1000000; ++index)
        addresses += (index ? ",u" : "u") + std::to_string(index) + "@example.org";
    const Account account = load(script({"s", "", "", "", "", addresses}));
    EXPECT_EQ(account.Addresses.size(), addresses.size());
    EXPECT_TRUE(account.Addresses.ends_with(",u999999@example.org"));
}

// Whole runs: AccountTable entry 0, the program settings, the log and the box.
class CommandModeRunTest : public ::testing::Test {
protected:
    // Command mode works on AccountTable entry 0, so the table is reset to one empty entry; the
    // settings are saved for TearDown, and the box handler records each request and answers Ok so
    // no real box is shown.
    void SetUp() override {
        AccountTable.assign(1, Account{});
        resetLogFile();
        m_savedSettings = programSettings();
        programSettings().computer = "client.test";
        programSettings().tagText = "";
        setMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return MessageAnswer::Ok;
        });
        test::writeFile(m_folder.file("body.txt"), "Dear reader,\r\nhello.\r\n");
    }
    // Clearing the handler, resetting the log and restoring the saved settings keep one run's
    // state out of the next test.
    void TearDown() override {
        setMessageBoxHandler({});
        resetLogFile();
        programSettings() = m_savedSettings;
    }

    std::string writeScript(const std::string& server, const std::string& addresses,
                            const std::string& line8 = "text/plain;ISO-8859-1",
                            const std::string& line10 = "") {
        const std::string path = m_folder.file("job.txt");
        test::writeFile(path,
                        script({server, "", "", "ann@example.org", "Ann", addresses,
                                "Quarterly report", line8, m_folder.file("body.txt"), line10}));
        return path;
    }

    test::ScratchFolder m_folder;
    ProgramSettings m_savedSettings;
    std::vector<MessageBoxRequest> m_boxes;
};

// A successful run returns 1, sends both messages over one connection, shows no box, logs the
// count line, empties entry 0 and leaves the busy flag clear.
TEST_F(CommandModeRunTest, AScriptWithHostPortAndTwoAddressesSendsTwoMessages) {
    FakeSmtpServer server;
    const std::string log = m_folder.file("run.log");
    const int result = RunCommandMode(writeScript(server.serverText(), "a@x.org,b@y.org"), log);

    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_boxes.empty());
    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    ASSERT_EQ(connections[0].messages.size(), 2u);
    for (const std::string& message : connections[0].messages) {
        EXPECT_NE(message.find("Subject: Quarterly report\r\n"), std::string::npos);
        EXPECT_NE(message.find("Content-Type: text/plain; charset=\"ISO-8859-1\""),
                  std::string::npos)
            << "no attachments: a single-part message";
        EXPECT_EQ(message.find("multipart"), std::string::npos);
    }
    EXPECT_TRUE(test::contains(test::logTexts(log), "2 of 2 message(s) were sent successfully."));
    EXPECT_TRUE(isEmptySlot(AccountTable[0])) << "entry 0 is cleared at the end";
    EXPECT_FALSE(isBusy());
}

// The log is opened afresh, so the old lines are gone; the run writes an empty separator line
// first and MSG_SENDEXIT last.
TEST_F(CommandModeRunTest, AnExistingLogFileHoldsOnlyThisRunsLines) {
    FakeSmtpServer server;
    const std::string log = m_folder.file("existing.log");
    test::writeFile(log, "old line one\r\nold line two\r\n");
    RunCommandMode(writeScript(server.serverText(), "a@x.org"), log);

    const std::string bytes = test::readFile(log);
    EXPECT_EQ(bytes.find("old line"), std::string::npos);
    EXPECT_TRUE(bytes.starts_with("\r\n")) << "the job's first line is the empty separator";
    EXPECT_EQ(test::logTexts(log).back(), ProgramText("MSG_SENDEXIT"));
}

// With an empty server line the run fails with 0, and since a log file is given the ERR_SENDSVR
// text goes there and no box is shown.
TEST_F(CommandModeRunTest, WithALogFileErrorsGoOnlyToTheLog) {
    const std::string log = m_folder.file("errors.log");
    const int result = RunCommandMode(writeScript("", "a@x.org"), log);

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(test::contains(test::logTexts(log), ProgramText("ERR_SENDSVR")));
    EXPECT_TRUE(isEmptySlot(AccountTable[0]));
}

// With no log file both errors from the empty address line are joined by a blank line into one box
// with caption "PostVane " plus UI_ERROR and the information icon, and the logFile setting stays
// empty.
TEST_F(CommandModeRunTest, WithoutALogFileErrorsAreShownInOneBox) {
    const int result = RunCommandMode(writeScript("server.test", ""), "");

    EXPECT_EQ(result, 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "PostVane " + ProgramText("UI_ERROR"));
    EXPECT_EQ(m_boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(m_boxes[0].text,
              ProgramText("ERR_SENDLIST1") + "\r\n\r\n" + ProgramText("ERR_SENDADDR2"));
    EXPECT_TRUE(programSettings().logFile.empty());
}

// The log's folder does not exist, so the log cannot be created; the errors fall back to the box
// and no log file appears.
TEST_F(CommandModeRunTest, ALogFileThatCannotBeWrittenLeavesTheErrorsToTheBox) {
    const std::string unwritable = m_folder.file("no-such-folder/run.log");
    EXPECT_EQ(RunCommandMode(writeScript("server.test", ""), unwritable), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].text.find(ProgramText("ERR_SENDADDR2")), std::string::npos);
    EXPECT_FALSE(test::fileExists(unwritable));
}

TEST_F(CommandModeRunTest, AMissingScriptShowsTheScriptErrorAndSendsNothing) {
    FakeSmtpServer server;
    const std::string log = m_folder.file("never.log");
    // Neither path names a readable script; each run shows exactly the ERR_CMDFAIL text, and the
    // log is never created because the run stops before opening it.
    for (const std::string& path : {m_folder.file("no-such-job.txt"), m_folder.file("")}) {
        m_boxes.clear();
        EXPECT_EQ(RunCommandMode(path, log), 0);
        ASSERT_EQ(m_boxes.size(), 1u) << path;
        EXPECT_EQ(m_boxes[0].text, ProgramText("ERR_CMDFAIL"));
        EXPECT_EQ(m_boxes[0].caption, "PostVane " + ProgramText("UI_ERROR"));
    }
    EXPECT_TRUE(server.connections().empty());
    EXPECT_FALSE(test::fileExists(log));
}

TEST_F(CommandModeRunTest, AnAttachmentLineMakesAMultipartMessage) {
    FakeSmtpServer server;
    const std::string attachment = m_folder.file("chart.png");
    test::writeFile(attachment, "\x89PNG\r\n");
    RunCommandMode(writeScript(server.serverText(), "a@x.org", "text/plain", attachment),
                   m_folder.file("run.log"));

    const auto connections = server.connections();
    ASSERT_EQ(connections.size(), 1u);
    ASSERT_EQ(connections[0].messages.size(), 1u);
    EXPECT_NE(connections[0].messages[0].find("multipart/mixed"), std::string::npos);
    EXPECT_NE(connections[0].messages[0].find("filename=\"chart.png\""), std::string::npos);
}

// Each log path is the script, the body or the attachment itself, or reaches one of them through a
// symbolic link, a hard link or a "/./" step, so comparing path text alone would miss most of
// them; every run is refused with a box naming the log, no file changes and nothing is sent.
TEST_F(CommandModeRunTest, ALogNamingAnInputOfTheJobIsRefusedAndNothingIsDeleted) {
    FakeSmtpServer server;
    const std::string body = m_folder.file("body.txt");
    const std::string attachment = m_folder.file("chart.png");
    test::writeFile(attachment, "\x89PNG\r\n");
    ASSERT_EQ(::symlink(body.c_str(), m_folder.file("body-link").c_str()), 0);
    ASSERT_EQ(::link(attachment.c_str(), m_folder.file("chart-hard").c_str()), 0);
    const std::string job = writeScript(server.serverText(), "a@x.org", "text/plain", attachment);
    const std::string jobBytes = test::readFile(job);
    const std::string bodyBytes = test::readFile(body);
    for (const std::string& log : {job, body, attachment, m_folder.file("body-link"),
                                   m_folder.file("chart-hard"), m_folder.path() + "/./job.txt"}) {
        m_boxes.clear();
        EXPECT_EQ(RunCommandMode(job, log), 0) << log;
        ASSERT_EQ(m_boxes.size(), 1u) << log;
        EXPECT_NE(m_boxes[0].text.find(ProgramText("ERR_CMDFAIL")), std::string::npos) << log;
        EXPECT_NE(m_boxes[0].text.find(log), std::string::npos) << log;
        EXPECT_EQ(test::readFile(job), jobBytes) << log;
        EXPECT_EQ(test::readFile(body), bodyBytes) << log;
        EXPECT_EQ(test::readFile(attachment), "\x89PNG\r\n") << log;
    }
    EXPECT_TRUE(server.connections().empty());
}

// truncate makes the file one byte over kInputFileLimit without writing its contents; a pipe, a
// device and this file are each refused with a box naming the script and its problem, before the
// log is created or a connection is made.
TEST_F(CommandModeRunTest, AScriptThatIsAPipeADeviceOrOversizedIsRefusedBeforeAnythingIsSent) {
    FakeSmtpServer server;
    const std::string pipe = m_folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = m_folder.file("huge.bin");
    test::writeFile(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), off_t(kInputFileLimit + 1)), 0);
    const std::string log = m_folder.file("run.log");
    const struct {
        std::string script;
        const char* problem;
    } cases[] = {
        {pipe, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {huge, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        m_boxes.clear();
        EXPECT_EQ(RunCommandMode(c.script, log), 0) << c.script;
        ASSERT_EQ(m_boxes.size(), 1u) << c.script;
        EXPECT_NE(m_boxes[0].text.find(ProgramText("ERR_CMDFAIL")), std::string::npos);
        EXPECT_NE(m_boxes[0].text.find(c.script), std::string::npos) << c.script;
        EXPECT_NE(m_boxes[0].text.find(c.problem), std::string::npos) << c.script;
        EXPECT_FALSE(test::fileExists(log)) << c.script;
    }
    EXPECT_TRUE(server.connections().empty());
}

// A body file or attachment that cannot be read is the mailout's error, in the
// log of an unattended run: the script itself is fine.
TEST_F(CommandModeRunTest, RefusedBodyAndAttachmentFilesAreTheMailoutsErrorsInTheLog) {
    FakeSmtpServer server;
    const std::string pipe = m_folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = m_folder.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string huge = m_folder.file("huge.bin");
    test::writeFile(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), off_t(kInputFileLimit + 1)), 0);
    const std::string missing = m_folder.file("gone.txt");
    const std::string goodBody = m_folder.file("body.txt");
    const std::string log = m_folder.file("run.log");
    // The body error is ERR_SENDMSG2 followed by a space and the text for the file's problem.
    const auto bodyError = [](const std::string& path, InputFileProblem problem) {
        return ProgramText("ERR_SENDMSG2") + " " + inputFileProblemText(path, problem);
    };
    // The attachment error fills the "file" placeholder of the given program text with the path.
    const auto fileError = [](const char* key, const std::string& path) {
        return fillPlaceholder(ProgramText(key), "file", path);
    };
    // A folder attachment gives ERR_SENDFILE1, while a pipe, a device or an oversized file gives
    // ERR_SENDFILE2; in the first attachment case a readable file precedes the pipe in the list.
    const struct {
        std::string body;
        std::string attachments;
        std::string error;
    } cases[] = {
        {pipe, "", bodyError(pipe, InputFileProblem::NotRegular)},
        {folder, "", bodyError(folder, InputFileProblem::NotRegular)},
        {"/dev/zero", "", bodyError("/dev/zero", InputFileProblem::NotRegular)},
        {huge, "", bodyError(huge, InputFileProblem::TooLarge)},
        {missing, "", bodyError(missing, InputFileProblem::Missing)},
        {goodBody, goodBody + "|" + pipe, fileError("ERR_SENDFILE2", pipe)},
        {goodBody, folder, fileError("ERR_SENDFILE1", folder)},
        {goodBody, "/dev/urandom", fileError("ERR_SENDFILE2", "/dev/urandom")},
        {goodBody, huge, fileError("ERR_SENDFILE2", huge)},
    };
    // Each run fails with 0 and shows no box; the error lands in the log, ERR_CMDFAIL does not
    // appear, and after the loop the server must still have had no connection.
    for (const auto& c : cases) {
        m_boxes.clear();
        const std::string job = m_folder.file("job.txt");
        test::writeFile(job, script({server.serverText(), "", "", "ann@example.org", "Ann",
                                     "a@x.org", "Subject", "text/plain", c.body, c.attachments}));
        EXPECT_EQ(RunCommandMode(job, log), 0) << c.error;
        EXPECT_TRUE(m_boxes.empty()) << c.error;
        const auto texts = test::logTexts(log);
        EXPECT_TRUE(test::contains(texts, c.error)) << c.error;
        EXPECT_FALSE(test::contains(texts, ProgramText("ERR_CMDFAIL"))) << c.error;
    }
    EXPECT_TRUE(server.connections().empty());
}

TEST_F(CommandModeRunTest, AFileWhoseNameHoldsTheListSeparatorIsNeverSplit) {
    // Line 10 would split "a|b.pdf" into "a" and the relative "b.pdf", which can
    // name an unrelated file: the job is refused, naming the file.
    FakeSmtpServer server;
    const std::string piped = m_folder.file("a|b.pdf");
    test::writeFile(piped, "%PDF");
    // The file "a" exists, so a split at "|" would find a real, unrelated file.
    test::writeFile(m_folder.file("a"), "unrelated");
    const std::string other = m_folder.file("chart.png");
    test::writeFile(other, "\x89PNG\r\n");
    const std::string log = m_folder.file("run.log");
    // The named file is refused whether it stands alone, last or first in the list.
    for (const std::string& line10 : {piped, other + "|" + piped, piped + "|" + other}) {
        m_boxes.clear();
        EXPECT_EQ(RunCommandMode(writeScript(server.serverText(), "a@x.org", "text/plain", line10),
                                 log), 0) << line10;
        ASSERT_EQ(m_boxes.size(), 1u) << line10;
        EXPECT_NE(m_boxes[0].text.find(piped), std::string::npos) << line10;
        EXPECT_NE(m_boxes[0].text.find(ProgramText("ERR_CMDFAIL")), std::string::npos);
    }
    EXPECT_TRUE(server.connections().empty());
    // Two files listed side by side are two files.
    m_boxes.clear();
    // "a" and "chart.png" joined by "|" are two existing files, so this run sends and returns 1
    // with no box.
    EXPECT_EQ(RunCommandMode(writeScript(server.serverText(), "a@x.org", "text/plain",
                                         m_folder.file("a") + "|" + other), log), 1);
    EXPECT_TRUE(m_boxes.empty());
}

// A pipe or /dev/zero given as the body leaves the message body empty, and loading returns instead
// of blocking on or reading from them.
TEST_F(CommandModeScriptTest, ABodyThatIsNotARegularFileIsNeverRead) {
    const std::string pipe = m_folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& body : {pipe, std::string("/dev/zero")}) {
        const Account account = load(script({"s", "", "", "", "", "", "", "", body}));
        EXPECT_EQ(account.Messages.at(0).Body, "") << body;
    }
}

} // namespace
} // namespace postvane
