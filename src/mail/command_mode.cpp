#include "mail/command_mode.h"

#include "data/account.h"
#include "data/account_table.h"
#include "data/address_changes.h"
#include "data/blank_text.h"
#include "data/field_import.h"
#include "data/header_lines.h"
#include "data/message_attachments.h"
#include "data/settings.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "platform/input_file.h"
#include "mail/log_file.h"
#include "mail/mailout_job.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "mail/mailout_text.h"
#include "mail/preflight_check.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/stop_signal.h"
#include "platform/text_encoding.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace postvane {

namespace {

constexpr std::size_t kScriptLines = 10;

// The ten lines of a script; a line ends at LF with one CR before it dropped.
std::array<std::string_view, kScriptLines> scriptLines(std::string_view script) {
    std::array<std::string_view, kScriptLines> lines{};
    for (std::size_t index = 0; index < kScriptLines && !script.empty(); ++index) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines[index] = line;
    }
    return lines;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& character : result)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    return result;
}

std::string lineProblem(const char* key, std::size_t number) {
    return fillPlaceholder(ProgramText(key), "line", std::uint64_t(number));
}

} // namespace

ScriptExtras readScriptExtras(std::string_view script) {
    ScriptExtras extras;
    std::size_t number = 0;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (++number <= kScriptLines || trimBlanks(line).empty())
            continue;
        const std::size_t colon = line.find(':');
        const std::string name =
            colon == std::string_view::npos ? "" : lowered(trimBlanks(line.substr(0, colon)));
        const std::string value(colon == std::string_view::npos
                                    ? std::string_view()
                                    : trimBlanks(line.substr(colon + 1)));
        std::string* target = name == "unsubscribe-url"    ? &extras.mailing.UnsubscribeUrl
                              : name == "unsubscribe-mail" ? &extras.mailing.UnsubscribeMail
                              : name == "dkim-domain"      ? &extras.mailing.DkimDomain
                              : name == "dkim-selector"    ? &extras.mailing.DkimSelector
                              : name == "dkim-key"         ? &extras.mailing.DkimKeyPath
                              : name == "fields"           ? &extras.fieldsPath
                                                           : nullptr;
        if (name == "header" && !value.empty()) {
            HeaderLine header = parseHeaderLine(value);
            if (header.problem != HeaderLineProblem::None) {
                extras.problem = fillPlaceholder(lineProblem("ERR_CMDHEADER", number), "reason",
                                                 headerProblemText(header.problem));
                return extras;
            }
            extras.headers.push_back(std::move(header.header));
            continue;
        }
        if (target == nullptr || value.empty() || !target->empty()) {
            extras.problem = fillPlaceholder(lineProblem("ERR_CMDLINE", number), "text", line);
            return extras;
        }
        *target = value;
    }
    return extras;
}

namespace {

// "text/plain;ISO-8859-1" -> content type and character set; a third part is ignored.
void splitContentType(std::string_view line, MailMessage& message) {
    const std::size_t first = line.find(';');
    message.ContentType = line.substr(0, first);
    if (first == std::string_view::npos)
        return;
    const std::string_view rest = line.substr(first + 1);
    message.CharacterSet = rest.substr(0, rest.find(';'));
}

std::string errorCaption() {
    return std::string("PostVane ") + ProgramText("UI_ERROR");
}

void showCommandModeBox(std::string text) {
    MessageBoxRequest request;
    request.text = std::move(text);
    request.caption = errorCaption();
    showMessageBox(request);
}

// The run's log starts empty: a LOG file that exists already is removed once it
// has proved writable. A LOG path that cannot be written leaves the active log
// (and its file) alone. True when the LOG file is the active log.
bool startCommandModeLog(const std::string& logPath) {
    if (logPath.empty() || !SetLogFile(logPath))
        return false;
    fs::removeFile(activeLogPath());
    return true;
}

// The files the job reads besides the script: the body file and the attachments.
std::vector<std::string> jobInputFiles(std::string_view script) {
    const auto lines = scriptLines(script);
    std::vector<std::string> files;
    if (!lines[8].empty())
        files.emplace_back(lines[8]);
    // Split as the mailout splits them.
    for (const std::string_view path : splitItems(lines[9], '|'))
        if (!path.empty())
            files.emplace_back(path);
    if (std::string fields = readScriptExtras(script).fieldsPath; !fields.empty())
        files.push_back(std::move(fields));
    return files;
}

// Line 10 is split at every "|", so a file whose name holds one cannot be listed
// there: its pieces would name other files, or none. Such a file is found when
// neighbouring pieces joined again name an existing file; its path, else "".
constexpr std::size_t kMaximumJoinedPieces = 8;

std::string attachmentNameSplitByList(std::string_view line) {
    const auto pieces = splitItems(line, '|');
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        std::string joined(pieces[first]);
        for (std::size_t next = first + 1;
             next < pieces.size() && next - first < kMaximumJoinedPieces; ++next) {
            joined += '|';
            joined += pieces[next];
            if (fs::fileExists(joined) && !fs::isFolder(joined))
                return joined;
        }
    }
    return {};
}

// A job whose LOG would delete one of its own inputs, or that lists a file whose
// name holds "|" (line 10 would split it), is refused before anything is deleted
// or sent. Input files that are missing, not regular or too large are the
// mailout's to report (in the log, like every other error of the job).
// "" when the job may run.
std::string refusedJobText(const std::string& scriptPath, std::string_view script,
                           const std::string& logPath) {
    if (!logPath.empty()) {
        if (isSameFile(logPath, scriptPath))
            return "The log file " + logPath + " is the script file itself; nothing was "
                   "deleted or sent.";
        for (const std::string& input : jobInputFiles(script))
            if (isSameFile(logPath, input))
                return "The log file " + logPath + " is the input file " + input +
                       " of this job; nothing was deleted or sent.";
    }
    if (const std::string split = attachmentNameSplitByList(scriptLines(script)[9]);
        !split.empty())
        return attachmentProblemText(AttachmentPathProblem::Separator, split);
    return {};
}

// The fields file of the script, in a store in memory for this run, its addresses
// after line 6's. "" when there is none or it was imported; else why not.
std::string loadFieldsFile(const std::string& path, Account& account, MailoutOptions& options) {
    if (path.empty())
        return {};
    InputFile file = readInputFile(path, kFieldListFileLimit);
    if (file.problem != InputFileProblem::None)
        return fillPlaceholder(ProgramText("ERR_FIELDSFILE"), "problem",
                               inputFileProblemText(path, file.problem));
    std::string problem;
    std::optional<FieldStore> store = FieldStore::open(":memory:", &problem);
    if (!store)
        return fillPlaceholder(fillPlaceholder(ProgramText("ERR_FIELDSOPEN"), "file", path),
                               "problem", problem);
    const FieldImportResult imported = importFieldRows(
        *store, account.Name.view(), codepage::textFileToUtf8(std::move(file.bytes)),
        account.Addresses);
    if (!imported.ok())
        return fillPlaceholder(ProgramText("ERR_FIELDSFILE"), "problem",
                               path + ": " + fieldImportText(imported));
    appendAddresses(account.Addresses, imported.added);
    options.fields = std::make_shared<FieldStore>(std::move(*store));
    return {};
}

// Errors of the run before the mailout: in the log (and on standard error) when
// the log can be written, else in the box.
void reportRefusal(const std::string& text, bool reportInLog) {
    if (reportInLog) {
        WriteLog(text);
        std::fprintf(stderr, "%s\n", text.c_str());
    } else {
        showCommandModeBox(text);
    }
}

// The check before sending, written to the log; with an error nothing is sent.
bool passesPreflight(const Account& account, const MailoutOptions& options, bool reportInLog) {
    // An empty list or an unusable sender address is the mailout's own first
    // error, reported in its established words.
    if (countItems(account.Addresses, ',') == 0 || account.Addresses.empty() ||
        !IsValidEmailAddress(account.FromAddr.view()))
        return true;
    const PreflightReport report =
        preflightCheck(account, account.Messages.front(), account.Addresses, options.fields.get());
    if (reportInLog) {
        WriteLog(""); // the empty line that separates runs, as the mailout's own
        for (const std::string& line : report.lines())
            WriteLog(line);
    }
    if (report.ok())
        return true;
    // The log holds the errors already; the box names them.
    std::string text = ProgramText("ERR_CHECKFAILED");
    if (!reportInLog)
        for (const std::string& error : report.errors)
            text += "\r\n" + error;
    reportRefusal(text, reportInLog);
    return false;
}

// No window; SIGTERM or SIGINT stops the mailout after its current transaction.
class CommandModeObserver : public NoWindowObserver {
public:
    bool stopRequested() const override { return stopSignalled(); }
};

} // namespace

std::optional<std::string> readScriptFile(const std::string& scriptPath,
                                          std::string* problemText) {
    InputFile script = readInputFile(scriptPath);
    if (script.problem == InputFileProblem::None)
        return codepage::textFileToUtf8(script.bytes);
    if (problemText)
        *problemText = script.problem == InputFileProblem::Missing || fs::isFolder(scriptPath)
                           ? std::string()
                           : inputFileProblemText(scriptPath, script.problem);
    return std::nullopt;
}

bool loadScriptFile(const std::string& scriptPath, Account& account) {
    // The script's bytes are dropped as soon as they are copied: line 6 may be long.
    const auto script = readScriptFile(scriptPath);
    if (!script)
        return false;
    loadScript(*script, account);
    return true;
}

std::string loadScript(std::string_view script, Account& account) {
    const auto lines = scriptLines(script);
    clearAccount(account, FreeMessages::Yes);
    account.Server = lines[0];
    account.UserName = lines[1];
    account.Password = lines[2];
    account.FromAddr = lines[3];
    account.FromName = lines[4];
    account.Name = ProgramText("UI_CMDMODE");
    account.SelectedMessage = 0;
    account.Messages.assign(1, MailMessage{});
    account.Addresses = lines[5];
    MailMessage& message = account.Messages.front();
    message.Subject = lines[6];
    splitContentType(lines[7], message);
    message.Attachments = lines[9];
    ScriptExtras extras = readScriptExtras(script);
    if (extras.problem.empty()) {
        account.Headers = std::move(extras.headers);
        account.Mailing = std::move(extras.mailing);
    }
    if (lines[8].empty())
        return {};
    const std::string bodyPath(lines[8]);
    InputFile body = readInputFile(bodyPath);
    message.Body = std::move(body.bytes);
    return inputFileProblemText(bodyPath, body.problem);
}

int RunCommandMode(const std::string& scriptPath, const std::string& logPath, JobStart start) {
    std::string problem;
    std::optional<std::string> script = readScriptFile(scriptPath, &problem);
    if (script)
        problem = refusedJobText(scriptPath, *script, logPath);
    if (!script || !problem.empty()) {
        const std::string failure = ProgramText("ERR_CMDFAIL");
        showCommandModeBox(problem.empty() ? failure : failure + "\r\n\r\n" + problem);
        return 0;
    }
    programSettings().logFile = logPath;
    // Errors go to the LOG file only when it can be written; otherwise to the box.
    const bool reportInLog = startCommandModeLog(logPath);
    const ScriptExtras extras = readScriptExtras(*script);
    if (!extras.problem.empty()) {
        reportRefusal(extras.problem, reportInLog);
        return 0;
    }
    if (AccountTable.empty())
        AccountTable.emplace_back();
    Account& account = AccountTable[0];
    MailoutOptions options = mailoutOptions(programSettings());
    options.emptyBodyReason = loadScript(*script, account);
    script.reset();
    if (const std::string refused = loadFieldsFile(extras.fieldsPath, account, options);
        !refused.empty()) {
        reportRefusal(refused, reportInLog);
        clearAccount(account, FreeMessages::Yes);
        return 0;
    }
    if (!passesPreflight(account, options, reportInLog)) {
        clearAccount(account, FreeMessages::Yes);
        return 0;
    }

    options.start = start == JobStart::Fresh ? MailoutOptions::Start::Fresh
                                             : MailoutOptions::Start::Resume;
    {
        const StopSignalScope stopOnSignal;
        CommandModeObserver noWindow;
        runMailoutWorker(0, noWindow, options);
    }

    int result = 1;
    if (!account.ErrorText.empty()) {
        if (!reportInLog)
            showCommandModeBox(account.ErrorText);
        account.ErrorText.clear();
        result = 0;
    }
    clearAccount(account, FreeMessages::Yes);
    return result;
}

} // namespace postvane
