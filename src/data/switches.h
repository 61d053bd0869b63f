// switches: the program's command-line switches.
//
// A switch is a blank followed by "/" or "-" and its name, matched without regard
// to case; a switch at the very start of the line is found too. The "/" form is
// tried before the "-" form, and a name that is only the beginning of a longer
// word never matches.
//   - a flag switch ("UNINSTALL") must be followed by a blank or the end of the
//     line: the answer is then "1", otherwise "";
//   - a value switch ("CMD", "LOG", "PATH") must be followed by ":"; the value
//     starts after it, leading blanks and quotes are skipped; a value that began
//     with a quote ends before the next quote, any other before the next blank or
//     quote; trailing "\", "/" and
//     blanks are removed. A leading "/" is kept (/cmd:/home/ann/job.txt names
//     /home/ann/job.txt). The value keeps its case. No value: "".
//
//   readSwitch(commandLine, name, kind)  the switch of an explicit command line
//   readSwitch(name, kind)               the switch of the process command line
//   setCommandLine(line)                 stores the process command line
//   commandLine()                        the stored process command line
//   tooLongSwitch(commandLine, names)    the first of `names` whose value is longer
//                                        than kMaximumSwitchValueLength; "" when every
//                                        value fits. A path is never cut to fit: a cut
//                                        path names another file
//   tooLongSwitchText(name)              ERR_SWITCHLONG for that switch (names it and
//                                        the limit; the program does nothing more)
//   tooLongCommandLineText()             ERR_CMDLINELONG: the command line is longer
//                                        than kMaximumCommandLineLength characters
//   joinArguments(argc, argv)            argv[1..] joined by blanks into one command
//                                        line; an argument holding a blank is quoted
//                                        (after the ":" of a value switch, so
//                                        /path:"/home/ann/My Data" reads back whole)
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace postvane {

enum class SwitchKind { Flag, Value };

// The command line (with its leading blank) and each path value the program
// takes: longer ones are refused whole.
inline constexpr std::size_t kMaximumCommandLineLength = 2047;
inline constexpr std::size_t kMaximumSwitchValueLength = 259;

std::string readSwitch(std::string_view commandLine, std::string_view name, SwitchKind kind);
std::string readSwitch(std::string_view name, SwitchKind kind);
void setCommandLine(std::string line);
std::string commandLine();
std::string tooLongSwitch(std::string_view commandLine,
                          std::initializer_list<std::string_view> names);
std::string tooLongSwitchText(std::string_view name);
std::string tooLongCommandLineText();
std::string joinArguments(int argc, const char* const* argv);

} // namespace postvane
