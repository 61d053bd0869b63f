#include "app/startup.h"

#include "data/account_table.h"
#include "data/settings.h"
#include "data/startup_data.h"
#include "lang/language_choice.h"
#include "mail/command_mode.h"
#include "mail/log_file.h"
#include "mail/mailout_options.h"
#include "mail/mailout_record.h"
#include "platform/codepage.h"
#include "platform/program_info.h"
#include "platform/single_instance.h"
#include "ui/gui_application.h"
#include "update/pending_installer.h"
#include "window/interactive_run.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace postvane {

namespace {

constexpr std::size_t kMaximumCommandLineLength = 2047;
constexpr std::size_t kMaximumSwitchValueLength = 259;

} // namespace

bool wantsUsage(int argc, const char* const* argv) {
    for (int index = 1; index < argc; ++index)
        if (std::string_view(argv[index]) == "--help")
            return true;
    return false;
}

std::string usageText() {
    std::string text =
        std::string(kProgramName) + " " + kProgramVersion + " - mass e-mailing program\n\n";
    text += "usage: postvane [/cmd:SCRIPT [/log:LOGFILE] [/fresh]] [/path:DATAFOLDER] [/uninstall]\n\n"
            "  /cmd:SCRIPT     send the mailout of a ten-line script file without any window\n"
            "                  (1 server[:port], 2 user name, 3 password, 4 sender address,\n"
            "                  5 sender name, 6 addresses joined by \",\", 7 subject,\n"
            "                  8 content type;character set, 9 body file, 10 attachments\n"
            "                  joined by \"|\")\n"
            "  /log:LOGFILE    log of that mailout, emptied first; without it errors are\n"
            "                  reported on standard error when there is no display\n"
            "  /fresh          send that mailout to every address even when an interrupted\n"
            "                  run of the same mailout could be resumed\n"
            "  /path:FOLDER    folder of the data files (APP = the program's folder)\n"
            "  /uninstall      remove the data files\n"
            "  --help          this text\n\n"
            "Switches begin with \"/\" or \"-\" and ignore case. The exit code is always 0.\n";
    return text;
}

void storeCommandLine(int argc, const char* const* argv) {
    std::string line(" ");
    line += joinArguments(argc, argv);
    setCommandLine(codepage::cut(line, kMaximumCommandLineLength));
}

void loadLanguages() {
    loadLanguageTable();
}

bool prepareData() {
    // Resolves the data folder and moves an older version's files into it,
    // with its own messages, before anything reads the settings. False: there
    // is no data folder (already reported) and the program stops.
    return prepareDataFolder().has_value();
}

void loadSettings() {
    readProgramSettings();
    SetLogFile(programSettings().logFile.str());
    // Mailout records older than "MailoutHistoryDays" (default 90) are removed.
    const int days =
        parseSettingNumber(readProgramSetting("MailoutHistoryDays", kDefaultHistoryDays));
    (void)removeOldMailouts(mailoutOptions(programSettings()).recordPath, unixNow(),
                            std::uint32_t(std::max(days, 0)));
}

bool handedOverToRunningCopy() {
    return sendToRunningCopy(instanceSocketPath(), InstanceRequest::Activate);
}

void createAccountTable() {
    AccountTable.clear();
    AccountTable.emplace_back();
    CurrentAccount = 0;
}

CommandModeSwitches commandModeSwitches() {
    CommandModeSwitches switches;
    switches.scriptPath =
        codepage::cut(readSwitch("CMD", SwitchKind::Value), kMaximumSwitchValueLength);
    if (!switches.scriptPath.empty()) {
        switches.logPath =
            codepage::cut(readSwitch("LOG", SwitchKind::Value), kMaximumSwitchValueLength);
        switches.fresh = readSwitch("FRESH", SwitchKind::Flag) == "1";
    }
    return switches;
}

bool runCommandModeIfAsked() {
    const CommandModeSwitches switches = commandModeSwitches();
    if (switches.scriptPath.empty())
        return false;
    RunCommandMode(switches.scriptPath, switches.logPath,
                   switches.fresh ? JobStart::Fresh : JobStart::Resume);
    return true;
}

void runInteractiveOrExplain() {
    if (runInteractive()) {
        destroyGuiApplication();
        return;
    }
    // Without a display there is no window to show: say how the program is used.
    std::fputs("postvane: no display for the window (DISPLAY or WAYLAND_DISPLAY is not "
               "set, or QT_QPA_PLATFORM names an offscreen platform); command mode works "
               "without one.\n\n",
               stderr);
    std::fputs(usageText().c_str(), stdout);
}

void finishProgram() {
    releaseLanguageTable();
    // An installer left by the update check (verified when it was recorded) runs now.
    (void)pendingInstaller().start();
}

int runProgram(int argc, const char* const* argv) {
    if (wantsUsage(argc, argv)) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    storeCommandLine(argc, argv);
    installGuiHooks();
    if (!prepareData())
        return 0;
    loadLanguages(); // after the data folder: it may hold languages too
    loadSettings();
    if (runUninstallIfAsked() || handedOverToRunningCopy()) {
        finishProgram();
        return 0;
    }
    createAccountTable();
    if (!runCommandModeIfAsked())
        runInteractiveOrExplain();
    finishProgram();
    return 0;
}

} // namespace postvane
