// startup: the life of the process, from main() to the exit code.
//
// runProgram takes the steps below in this order; each is its own function so
// every stage of the run sits where it belongs.
//
//   runProgram(argc, argv)     the whole run; the result, the exit code, is always 0
//   wantsUsage(argc, argv)     true when an argument is exactly "--help"
//   usageText()                the short usage printed for --help
//   storeCommandLine(argc, argv)
//                              the arguments as one command line for the switch
//                              reader, a blank in front; false (nothing stored) when
//                              it is longer than 2047 characters: the program then
//                              says so and stops - a cut line could end inside a path
//   pathSwitchFits()           false, after saying so, when the PATH value is longer
//                              than 259 characters (nothing is created then)
//   loadLanguages()            the language files beside the program; also plugs
//                              the GUI's message boxes and waiting in (installGuiHooks
//                              runs just before; no window is made until one is shown)
//   prepareData()              the data folder (PATH switch); the data files of an
//                              older version moved into it. False: the folder
//                              cannot be made (reported); the program stops
//   loadSettings()             the settings file and the log file it names; mailout
//                              records older than "MailoutHistoryDays" (default 90,
//                              0 keeps them) are removed
//   (uninstall)                runUninstallIfAsked of data/startup_data.h: with the
//                              UNINSTALL switch the program stops after its steps
//   handedOverToRunningCopy()  a copy of the program already runs for this user: it
//                              is asked to come to the front; true when it took the
//                              request (this process then stops, even with a script)
//   createAccountTable()       AccountTable with its single, empty entry 0
//   commandModeSwitches()      the CMD and LOG values, whole; an empty script path
//                              means no command mode. `tooLong` names the first of
//                              them longer than 259 characters ("" when both fit)
//   runCommandModeIfAsked()    runs command mode when CMD has a value - or, when a
//                              value is too long, says so and runs nothing (a cut
//                              path would name another file); true when CMD had one
//   runInteractiveOrExplain()  the interactive run (window/interactive_run.h); without
//                              a display, a note on standard error and the usage; with
//                              a display named but not reachable, ERR_NODISPLAY on
//                              standard error (the run ends normally, never aborts)
//   finishProgram()            releases the language table and starts an installer
//                              the update check left (only a verified one is recorded)
#pragma once

#include <string>

namespace postvane {

struct CommandModeSwitches {
    std::string scriptPath;
    std::string logPath;
    bool fresh = false; // the FRESH switch: start afresh, never resume
    std::string tooLong; // the switch whose value is longer than the limit
};

int runProgram(int argc, const char* const* argv);
bool wantsUsage(int argc, const char* const* argv);
std::string usageText();
bool storeCommandLine(int argc, const char* const* argv);
bool pathSwitchFits();
void loadLanguages();
bool prepareData();
void loadSettings();
bool handedOverToRunningCopy();
void createAccountTable();
CommandModeSwitches commandModeSwitches();
bool runCommandModeIfAsked();
void runInteractiveOrExplain();
void finishProgram();

} // namespace postvane
