#include "app/startup.h"

#include "data/account_table.h"
#include "data/settings.h"
#include "data/startup_data.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "mail/command_mode.h"
#include "mail/log_file.h"
#include "mail/mailout_options.h"
#include "mail/mailout_record.h"
#include "platform/codepage.h"
#include "platform/display_probe.h"
#include "platform/message_box.h"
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

// A refusal of the command line, before anything is read, created or deleted.
void reportRefusal(std::string text) {
    MessageBoxRequest request;
    request.text = std::move(text);
    request.caption = std::string(kProgramName) + " " + ProgramText("UI_ERROR");
    showMessageBox(request);
}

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

bool storeCommandLine(int argc, const char* const* argv) {
    std::string line(" ");
    line += joinArguments(argc, argv);
    // Never cut: the cut could fall inside a switch value and name another file.
    if (line.size() > kMaximumCommandLineLength)
        return false;
    setCommandLine(std::move(line));
    return true;
}

bool pathSwitchFits() {
    const std::string name = tooLongSwitch(commandLine(), {"PATH"});
    if (!name.empty())
        reportRefusal(tooLongSwitchText(name));
    return name.empty();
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
    switches.scriptPath = readSwitch("CMD", SwitchKind::Value);
    if (switches.scriptPath.empty())
        return switches;
    switches.logPath = readSwitch("LOG", SwitchKind::Value);
    switches.fresh = readSwitch("FRESH", SwitchKind::Flag) == "1";
    switches.tooLong = tooLongSwitch(commandLine(), {"CMD", "LOG"});
    return switches;
}

bool runCommandModeIfAsked() {
    const CommandModeSwitches switches = commandModeSwitches();
    if (switches.scriptPath.empty())
        return false;
    if (!switches.tooLong.empty())
        reportRefusal(tooLongSwitchText(switches.tooLong));
    else
        RunCommandMode(switches.scriptPath, switches.logPath,
                       switches.fresh ? JobStart::Fresh : JobStart::Resume);
    return true;
}

void runInteractiveOrExplain() {
    if (runInteractive()) {
        destroyGuiApplication();
        return;
    }
    if (requestedDisplay() == DisplayKind::WindowSystem && !hasDisplay()) {
        // A display is named but cannot be reached (a stale forwarded DISPLAY).
        const std::string text =
            replacePlaceholder(ProgramText("ERR_NODISPLAY"), "display", displayName());
        std::fprintf(stderr, "postvane: %s\n", text.c_str());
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
    installGuiHooks();
    if (!storeCommandLine(argc, argv)) {
        reportRefusal(tooLongCommandLineText());
        return 0;
    }
    if (!pathSwitchFits() || !prepareData())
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
