// Settings files exchanged with Python's configparser: what our INI engine writes
// reads back there value for value, and files written by configparser or by hand
// with CR LF line ends read correctly here.
#include "support/scratch_folder.h"
#include "data/ini_file.h"
#include "data/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace postvane {
namespace {

using ::test_support::ScratchFolder;

using Values = std::map<std::pair<std::string, std::string>, std::string>;

// Runs the Python peer script with a command and a file path, both in single quotes, and returns
// everything the script printed. If popen fails, the result is an empty string. A non-zero exit
// status fails the current test through EXPECT_EQ, but the output is still returned.
std::string runPeer(const std::string& command, const std::string& file) {
    const std::string line = std::string(POSTVANE_PYTHON3) + " '" + SETTINGS_PEER_DIR +
                             "/ini_peer.py' " + command + " '" + file + "'";
    std::string output;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    // Reads 4096-byte chunks until fread returns 0, which happens at the end of the stream or on
    // an error.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    EXPECT_EQ(::pclose(pipe), 0) << line;
    return output;
}

// Turns the peer's dump output into a map. Each output line holds section, tab, key, tab, value,
// and is stored under the (section, key) pair. If the same pair comes twice, the later line wins.
Values dumpWithPython(const std::string& file) {
    Values values;
    const std::string output = runPeer("dump", file);
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        // When no newline is left, start jumps to the end of the output. A last line without a
        // newline is therefore still parsed, once, and then the loop stops.
        start = end == std::string::npos ? output.size() : end + 1;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        // For example, "Settings\tContentType\t1" has tab1 = 8 and tab2 = 20. The key is then
        // substr(9, 11) = "ContentType" and the value is substr(21) = "1".
        values[{line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1)}] =
            line.substr(tab2 + 1);
    }
    return values;
}

// Opens the file in binary mode so the bytes land exactly as given. A "\r\n" stays CR LF and is
// not translated.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(SettingsInterop, ConfigParserReadsWhatWeWrite) {
    ScratchFolder folder;
    setDataFolder(folder.path());
    const std::string path = settingsFilePath();
    const Values written = {
        {{"Settings", "MessageTemplate"}, "/home/ann/My Templates/news.txt"},
        {{"Settings", "ContentType"}, "2"},
        {{"Settings", "CharacterSet"}, "ISO-8859-1"},
        {{"Settings", "TagText"},
         "Sent using the PostVane emailing utility. 100% \xC3\xBC"
         "ber=ok \xF0\x9F\x91\x8B"},
        {{"Settings", "LogFile"}, "/home/ann/Documents/postvane.log"},
        {{"Settings", "Language"}, "Deutsch"},
        {{"Settings", "Computer"}, "host-\xC3\xA9t\xC3\xA9"},
    };
    // Each value is written with its own writeSetting call. On failure, the message names the key.
    for (const auto& [name, value] : written)
        ASSERT_TRUE(writeSetting(path, name.first, name.second, value)) << name.second;
    ASSERT_TRUE(saveWindowPlacement(path, "MainWindow", {{-1200, 40, 300, 900}, 3}, true));
    ASSERT_TRUE(ini::writeStruct(path, "Settings", "Blob", std::string("\x01\xff", 2)));
    // Rewriting keeps one key per name.
    ASSERT_TRUE(writeSetting(path, "settings", "CONTENTTYPE", "1"));

    // Starts from the written values and then overrides only the keys whose stored text differs
    // from what was written.
    Values expected = written;
    // The expected key keeps its first spelling, ContentType. So the write with different letter
    // case changed the value without renaming the key or adding a second one.
    expected[{"Settings", "ContentType"}] = "1";
    expected[{"Position", "MainWindow"}] = "-1200 40 300 900 3";
    // The two raw bytes reach configparser as hex digits followed by "00", the text writeStruct
    // leaves in the file.
    expected[{"Settings", "Blob"}] = "01FF00";
    EXPECT_EQ(dumpWithPython(path), expected);
    setDataFolder("");
}

// Files written in UTF-8, and in Windows-1252 as older versions kept them.
class SettingsInteropEncoding : public ::testing::TestWithParam<const char*> {};
// The test runs once for each encoding name, and the peer receives it as "write-utf-8" or
// "write-cp1252".
INSTANTIATE_TEST_SUITE_P(Encodings, SettingsInteropEncoding, ::testing::Values("utf-8", "cp1252"));

TEST_P(SettingsInteropEncoding, WeReadWhatConfigParserWrites) {
    ScratchFolder folder;
    const std::string path = folder.file("postvane.ini");
    // The peer's output is ignored here; its exit status is still checked inside runPeer.
    runPeer(std::string("write-") + GetParam(), path);
    // Both encodings must give the same UTF-8 bytes below, so reading a cp1252 file must convert
    // its text to UTF-8.
    const ProgramSettings s = readSettingsFile(path);
    EXPECT_EQ(s.messageTemplate.view(), "/home/ann/Vorlagen/template.txt");
    EXPECT_EQ(s.contentType, 2);
    EXPECT_EQ(s.characterSet.view(), "UTF-8");
    EXPECT_EQ(s.tagText.view(), "Gesendet mit PostVane - Gr\xC3\xBC\xC3\x9F"
                                "e aus K\xC3\xB6ln, 100% sicher");
    EXPECT_EQ(s.maxPerConnect, 4);
    EXPECT_EQ(s.computer.view(), "workstation-7");
    EXPECT_EQ(s.language.view(), "Deutsch");
    EXPECT_EQ(s.ignoreErrors, 1); // not in the file: the default
    // readSetting returns the raw stored text of a single key, here a window placement.
    EXPECT_EQ(readSetting(path, "Position", "MainWindow"), "10 20 810 620 3");
    // And our edit keeps the file readable there.
    ASSERT_TRUE(writeSetting(path, "Settings", "MaxPerConnect", "7"));
    // Each dumpWithPython call starts the Python peer again, so these three checks run it three
    // times.
    EXPECT_EQ((dumpWithPython(path)[{"Settings", "MaxPerConnect"}]), "7");
    EXPECT_EQ((dumpWithPython(path)[{"Settings", "Computer"}]), "workstation-7");
    // The tag text must read the same in Python as here, even when the file started out as cp1252
    // and was then edited by writeSetting.
    EXPECT_EQ((dumpWithPython(path)[{"Settings", "TagText"}]), s.tagText.str());
}

TEST(SettingsInterop, HandMadeCrLfFileReadsTheSameOnBothSides) {
    ScratchFolder folder;
    const std::string path = folder.file("postvane.ini");
    // The file also contains an empty value (LogFile=) and a blank line between the two sections.
    // Both must parse without a stray CR.
    writeBytes(path, "[Settings]\r\n"
                     "MessageTemplate=C:\\Users\\ann\\template.txt\r\n"
                     "ContentType=2\r\n"
                     "ShowISO=1\r\n"
                     "IgnoreErr=0\r\n"
                     "LogFile=\r\n"
                     "Computer=office-pc\r\n"
                     "EmailSort=1\r\n"
                     "\r\n"
                     "[Position]\r\n"
                     "MainWindow=0 0 1024 768 1\r\n"
                     "MessagePos=100 100 450 300 1\r\n");
    const ProgramSettings s = readSettingsFile(path);
    EXPECT_EQ(s.messageTemplate.view(), "C:\\Users\\ann\\template.txt");
    EXPECT_EQ(s.contentType, 2);
    EXPECT_EQ(s.showIso, 1);
    EXPECT_EQ(s.ignoreErrors, 0);
    EXPECT_EQ(s.logFile.view(), "");
    EXPECT_EQ(s.computer.view(), "office-pc");
    EXPECT_EQ(s.emailSort, 1);
    // The stored MessagePos lies inside the 1920x1080 area passed in, so it comes back exactly as
    // stored and the default text is not used.
    EXPECT_EQ(restoreWindowPlacement(path, "MessagePos", "0 0 350 200", {0, 0, 1920, 1080}),
              (WindowPlacement{{100, 100, 450, 300}, 1}));
    const Values python = dumpWithPython(path);
    // For every key configparser found, readKey must return the same text. A CR left on either
    // side would make the values differ.
    for (const auto& [name, value] : python)
        EXPECT_EQ(ini::readKey(path, name.first, name.second), value) << name.second;
    // 9 keys: seven in [Settings] and two in [Position]. The blank line must not count as a key.
    EXPECT_EQ(python.size(), 9u);
    // No CR ever reaches a value, and a write keeps the file's CR LF form.
    ASSERT_TRUE(writeSetting(path, "Position", "MainWindow", "5 5 500 500 3"));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The rewritten line keeps its CR LF and stays in place, directly before MessagePos.
    EXPECT_NE(bytes.find("MainWindow=5 5 500 500 3\r\nMessagePos"), std::string::npos);
    // The file's only blank line is "\r\n\r\n". A line end written without its CR next to that
    // blank line would show up as "\n\n".
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
}

} // namespace
} // namespace postvane
