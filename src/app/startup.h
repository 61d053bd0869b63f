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
//                              reader: a blank in front, cut to 2047 characters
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
//   commandModeSwitches()      the CMD and LOG values, each cut to 259 characters;
//                              an empty script path means no command mode
//   runCommandModeIfAsked()    runs command mode when CMD has a value; true when it ran
//   runInteractiveOrExplain()  the interactive run (window/interactive_run.h); without
//                              a display, a note on standard error and the usage
//   finishProgram()            releases the language table and starts an installer
//                              the update check left (only a verified one is recorded)
#pragma once

#include <string>

namespace postvane {

struct CommandModeSwitches {
    std::string scriptPath;
    std::string logPath;
    bool fresh = false; // the FRESH switch: start afresh, never resume
};

int runProgram(int argc, const char* const* argv);
bool wantsUsage(int argc, const char* const* argv);
std::string usageText();
void storeCommandLine(int argc, const char* const* argv);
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
