/*
 * Finds command-line switches by scanning a copy of the line for " /name" and then " -name", and
 * lets answerAt and switchValue judge the text that follows. The process command line is kept in
 * one function-local string behind a mutex, so setCommandLine and commandLine may be called from
 * any thread. joinArguments builds such a line from argv, quoting values so readSwitch can read
 * values with blanks back whole.
 */
#include "data/switches.h"

#include "lang/program_text.h"

#include <mutex>
#include <optional>

namespace postvane {
namespace {

// Changes only ASCII letters and does not depend on the locale.
char lowered(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowered(text[i]) != lowered(prefix[i]))
            return false;
    return true;
}

// The text after the switch's ":" turned into its value.
std::string switchValue(std::string_view rest) {
    const auto start = rest.find_first_not_of(" \"");
    if (start == std::string_view::npos)
        return {};
    // A quoted value runs to its closing quote; an unquoted one ends at the next
    // blank, so a quote of a later switch never stretches it.
    const bool quoted = rest.substr(0, start).find('"') != std::string_view::npos;
    rest.remove_prefix(start);
    // With rest ` "C:\My Dir\" /x`, start is 2 and the skipped part holds a quote, so the value
    // runs to the next quote, `C:\My Dir\`; the trailing backslash is then removed, giving `C:\My
    // Dir`.
    rest = rest.substr(0, rest.find_first_of(quoted ? "\"" : " \""));
    // Leading blanks are already gone; a leading "/" is part of an absolute path.
    const auto last = rest.find_last_not_of("\\/ ");
    // A value made only of slashes, backslashes and blanks gives "".
    return last == std::string_view::npos ? std::string() : std::string(rest.substr(0, last + 1));
}

// The answer of the switch found where `after` begins (just after its name), or
// nullopt when the text there does not complete the switch.
std::optional<std::string> answerAt(std::string_view after, SwitchKind kind) {
    if (kind == SwitchKind::Flag) {
        // Returning nullopt for "/UNINSTALLX" lets the scan go on, so a longer word never matches
        // the name.
        if (after.empty() || after.front() == ' ')
            return std::string("1");
        return std::nullopt;
    }
    if (after.empty() || after.front() != ':')
        return std::nullopt;
    return switchValue(after.substr(1));
}

std::mutex& commandLineLock() {
    static std::mutex lock;
    return lock;
}

std::string& storedCommandLine() {
    static std::string line;
    return line;
}

bool isValueSwitch(std::string_view argument) {
    if (argument.size() < 2 || (argument.front() != '/' && argument.front() != '-'))
        return false;
    // The name part needs at least one character and no blank or slash, so "-:x" and "/a b:c" are
    // quoted whole instead.
    const auto colon = argument.find(':');
    return colon != std::string_view::npos && colon > 1 &&
           argument.substr(1, colon - 1).find_first_of(" /\\") == std::string_view::npos;
}

} // namespace

std::string readSwitch(std::string_view commandLine, std::string_view name, SwitchKind kind) {
    if (name.empty())
        return {};
    // The leading blank lets a switch at the very start of the line match the " /name" pattern.
    std::string line(1, ' ');
    line.append(commandLine);
    for (const char marker : {'/', '-'}) {
        std::string wanted{' ', marker};
        wanted.append(name);
        // Every position is tried, so in " /CMDX /cmd:a" the match at /CMDX fails and the scan
        // then answers "a" at /cmd.
        for (std::size_t at = 0; at + wanted.size() <= line.size(); ++at) {
            if (!startsWithNoCase(std::string_view(line).substr(at), wanted))
                continue;
            if (auto answer = answerAt(std::string_view(line).substr(at + wanted.size()), kind))
                return *answer;
        }
    }
    return {};
}

std::string readSwitch(std::string_view name, SwitchKind kind) {
    return readSwitch(commandLine(), name, kind);
}

void setCommandLine(std::string line) {
    std::lock_guard guard(commandLineLock());
    storedCommandLine() = std::move(line);
}

std::string commandLine() {
    std::lock_guard guard(commandLineLock());
    // Returns a copy taken under the lock, so the caller keeps a stable value even if another
    // thread replaces the line.
    return storedCommandLine();
}

std::string tooLongSwitch(std::string_view commandLine,
                          std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (readSwitch(commandLine, name, SwitchKind::Value).size() > kMaximumSwitchValueLength)
            return std::string(name);
    return {};
}

std::string tooLongSwitchText(std::string_view name) {
    std::string text = replacePlaceholder(ProgramText("ERR_SWITCHLONG"), "switch",
                                          "/" + std::string(name));
    return replacePlaceholder(text, "limit", std::to_string(kMaximumSwitchValueLength));
}

std::string tooLongCommandLineText() {
    return replacePlaceholder(ProgramText("ERR_CMDLINELONG"), "limit",
                              std::to_string(kMaximumCommandLineLength));
}

std::string joinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        // A null argv entry is taken as empty, and an empty argument is written as a pair of
        // quotes.
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (!line.empty())
            line += ' ';
        if (argument.find(' ') == std::string_view::npos && !argument.empty()) {
            line += argument;
        } else if (isValueSwitch(argument)) {
            const auto colon = argument.find(':');
            line += argument.substr(0, colon + 1);
            line += '"';
            line += argument.substr(colon + 1);
            line += '"';
        } else {
            line += '"';
            line += argument;
            line += '"';
        }
    }
    return line;
}

} // namespace postvane
