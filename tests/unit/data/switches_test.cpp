// Command-line switches: flag and value forms, "/" before "-", quotes, trailing
// separators, prefixes of longer words, and the joining of argv.
#include "data/switches.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// One row of the table; for a Flag the expected text is "1" when the switch is present and "" when
// it is not.
struct SwitchCase {
    const char* commandLine;
    const char* name;
    SwitchKind kind;
    const char* expected;
};

// The rows expect: "/" or "-" before a name matched in any case; a value only after a colon; the
// last copy of a switch to win; quotes around values with spaces; an unclosed quote to run to the
// end; a switch at the start or after a space; trailing separators dropped; longer words and ":1"
// on a flag to be rejected.
TEST(Switches, ReadsTheSwitchForms) {
    const SwitchCase cases[] = {
        {"/cmd:job.txt", "CMD", SwitchKind::Value, "job.txt"},
        {"-CMD:job.txt", "CMD", SwitchKind::Value, "job.txt"},
        {"/CMD job.txt", "CMD", SwitchKind::Value, ""},
        {"/cmd:/home/ann/job.txt", "CMD", SwitchKind::Value, "/home/ann/job.txt"},
        {"/log:job.log /cmd:Job.TXT", "CMD", SwitchKind::Value, "Job.TXT"},
        {"/cmd:  \"My Jobs/job one.txt\" /log:x", "CMD", SwitchKind::Value, "My Jobs/job one.txt"},
        {"-cmd:a.txt /cmd:b.txt", "CMD", SwitchKind::Value, "b.txt"},
        {"/cmd:job.txt /log:\"/tmp/a b.log\"", "CMD", SwitchKind::Value, "job.txt"},
        {"/cmd:\"unclosed value", "CMD", SwitchKind::Value, "unclosed value"},
        {"x/cmd:a.txt", "CMD", SwitchKind::Value, ""},
        {"/PATH:APP", "PATH", SwitchKind::Value, "APP"},
        {"/path:app", "PATH", SwitchKind::Value, "app"},
        {"/path:\"/home/ann/My Data\\\"", "PATH", SwitchKind::Value, "/home/ann/My Data"},
        {"/path:\"C:\\My Data\\\"", "PATH", SwitchKind::Value, "C:\\My Data"},
        {"/path:/srv/data/ ", "PATH", SwitchKind::Value, "/srv/data"},
        {"/path:///", "PATH", SwitchKind::Value, ""},
        {"/PATH", "PATH", SwitchKind::Value, ""},
        {"/PATHS:/tmp", "PATH", SwitchKind::Value, ""},
        {"/PATHS:/tmp /path:/srv", "PATH", SwitchKind::Value, "/srv"},
        {"/path:", "PATH", SwitchKind::Value, ""},
        {"/UNINSTALL", "UNINSTALL", SwitchKind::Flag, "1"},
        {"/uninstall /path:x", "UNINSTALL", SwitchKind::Flag, "1"},
        {"-Uninstall", "UNINSTALL", SwitchKind::Flag, "1"},
        {"/UNINSTALLX", "UNINSTALL", SwitchKind::Flag, ""},
        {"/UNINSTALL:1", "UNINSTALL", SwitchKind::Flag, ""},
        {"UNINSTALL", "UNINSTALL", SwitchKind::Flag, ""},
        {"", "UNINSTALL", SwitchKind::Flag, ""},
        {"/cmd:x", "", SwitchKind::Value, ""},
    };
    for (const SwitchCase& c : cases)
        EXPECT_EQ(readSwitch(c.commandLine, c.name, c.kind), c.expected)
            << "[" << c.commandLine << "] " << c.name;
}

// The two-argument readSwitch reads the line stored by setCommandLine, and commandLine() returns
// that line unchanged.
TEST(Switches, ProcessCommandLineIsUsedByTheShortForm) {
    setCommandLine("/path:/srv/pv -cmd:job.txt");
    EXPECT_EQ(readSwitch("PATH", SwitchKind::Value), "/srv/pv");
    EXPECT_EQ(readSwitch("cmd", SwitchKind::Value), "job.txt");
    EXPECT_EQ(commandLine(), "/path:/srv/pv -cmd:job.txt");
    setCommandLine("");
    EXPECT_EQ(readSwitch("PATH", SwitchKind::Value), "");
}

// joinArguments is expected to leave out argv[0], put quotes after the colon when a value has
// spaces, and quote a whole argument that is not a switch.
TEST(Switches, JoinedArgumentsReadBackWhole) {
    const char* argv[] = {"/usr/lib/postvane/postvane",
                          "/path:/home/ann/My Data",
                          "-cmd:job.txt",
                          "/log:/tmp/a b.log",
                          "/UNINSTALL",
                          "plain word"};
    const std::string line = joinArguments(6, argv);
    EXPECT_EQ(line, "/path:\"/home/ann/My Data\" -cmd:job.txt /log:\"/tmp/a b.log\" /UNINSTALL "
                    "\"plain word\"");
    EXPECT_EQ(readSwitch(line, "PATH", SwitchKind::Value), "/home/ann/My Data");
    EXPECT_EQ(readSwitch(line, "LOG", SwitchKind::Value), "/tmp/a b.log");
    EXPECT_EQ(readSwitch(line, "CMD", SwitchKind::Value), "job.txt");
    EXPECT_EQ(readSwitch(line, "UNINSTALL", SwitchKind::Flag), "1");
    // The program's own path is never read as a switch.
    const char* pathological[] = {"/uninstall", "/cmd:x"};
    EXPECT_EQ(readSwitch(joinArguments(2, pathological), "UNINSTALL", SwitchKind::Flag), "");
}

// A path value longer than the limit is named, never cut to fit: the 259
// characters of a longer LOG value can be another, existing file.
TEST(Switches, APathValueLongerThanTheLimitIsNamedWholeNeverCut) {
    // fits is exactly the limit and tooLong is eight characters longer, so only tooLong should be
    // reported.
    const std::string fits(kMaximumSwitchValueLength, 'a');
    const std::string tooLong = fits + "_run.log";
    const struct {
        std::string commandLine;
        std::string expected;
    } cases[] = {
        {"/cmd:" + fits + " /log:" + fits + " /path:" + fits, ""},
        {"/cmd:" + tooLong, "CMD"},
        {"/cmd:job.txt /log:" + tooLong, "LOG"},
        {"/cmd:job.txt -LOG:\"" + tooLong + "\"", "LOG"},
        {"/path:" + tooLong + " /cmd:job.txt", "PATH"},
        {"/log:" + tooLong + " /cmd:" + tooLong, "CMD"},
        {"/cmd:" + fits + "////", ""}, // trailing separators are not part of the value
    };
    for (const auto& c : cases) {
        // When two switches are too long, the row "/log:… /cmd:…" expects CMD, which is first in
        // the name list but last on the line.
        EXPECT_EQ(tooLongSwitch(c.commandLine, {"CMD", "LOG", "PATH"}), c.expected)
            << c.commandLine.substr(0, 40);
        // The named switch, or CMD when none is named, must read longer than the limit exactly
        // when it was reported, so readSwitch returns the whole value and does not cut it; in the
        // last row the "////" is dropped and the value fits.
        EXPECT_EQ(readSwitch(c.commandLine, c.expected.empty() ? "CMD" : c.expected,
                             SwitchKind::Value)
                      .size() > kMaximumSwitchValueLength,
                  !c.expected.empty())
            << "the value is read whole";
    }
    // The message for a too-long switch is expected to name the switch with its slash and give the
    // limit; the command-line message gives its own limit.
    const std::string text = tooLongSwitchText("LOG");
    EXPECT_NE(text.find("/LOG"), std::string::npos) << text;
    EXPECT_NE(text.find("259"), std::string::npos) << text;
    EXPECT_NE(tooLongCommandLineText().find("2047"), std::string::npos);
}

} // namespace
} // namespace postvane
