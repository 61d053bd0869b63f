// command_mode: one mailout described by a ten-line script file, without any window.
//
// Script lines (each ends in CR LF or LF; missing lines read as empty; lines are
// used unchanged and cut to their field's width): 1 server[:port], 2 user name,
// 3 password, 4 sender address, 5 sender name, 6 destination addresses joined by
// ",", 7 subject, 8 content type[;character set[;...]], 9 path of the body file,
// 10 attachment paths joined by "|". Lines 11 and on are optional "Name: value"
// lines (name in any case; empty lines are skipped): "Header: X-Name: value" (may
// repeat; the rules of the account's custom headers), "Unsubscribe-URL: https://...",
// "Unsubscribe-Mail: address", "DKIM-Domain:", "DKIM-Selector:", "DKIM-Key: path",
// "Fields: path" (each at most once). "Fields:" names a CSV list with fields
// (data/field_rows.h): its addresses are sent to after those of line 6 (which may
// then be empty; they have only {{email}}), and its columns fill the message's
// placeholders. A fields file that cannot be read or has a faulty line refuses the
// run like a refused line 11 (nothing is sent).
//
//   readScriptExtras(script)
//          the headers and mailing options of lines 11 and on; `problem` names the
//          first line that is unknown, malformed or a refused header (then the
//          script is refused as a whole and nothing is sent)
//   loadScript(script, account)
//          fills `account` (cleared first) from the script's bytes: the fields of
//          lines 1..8 and 10, Name = UI_CMDMODE, one message selected as row 0, and
//          that message's Body = the bytes of the file named on line 9 (empty when
//          that file cannot be read or is refused by input_file.h); the headers
//          and mailing options of lines 11 and on when they are all understood.
//          Returns why the body file gave no bytes (inputFileProblemText), ""
//          when it was read or line 9 is empty
//   readScriptFile(path, problemText)
//          the script as text (UTF-8 when the file is valid UTF-8, a byte-order
//          mark skipped; else read as Windows-1252); nullopt when it is missing or refused, with
//          `problemText` (may be null) saying why ("" when it is simply missing
//          or a folder)
//   loadScriptFile(path, account)
//          loadScript on the bytes of the file; false when it cannot be read
//   RunCommandMode(scriptPath, logPath)
//          the whole run on AccountTable[0] with the loaded program settings: a
//          missing script shows the ERR_CMDFAIL box and returns 0. Every file the
//          job reads - the script, the body file and each attachment - must be a
//          regular file of at most kInputFileLimit bytes (64 MiB, input_file.h).
//          A refused script is reported like a missing one (the ERR_CMDFAIL box,
//          with the file and why); a refused body file or attachment is the
//          mailout's error (ERR_SENDMSG2 with the file and why, ERR_SENDFILE1 or
//          ERR_SENDFILE2), logged like any other. A LOG path naming one of the
//          job's files (the same file, also through links) is refused, and so is
//          a line 10 that splits the name of an existing file holding "|"
//          (ERR_ATTACHBAR): the ERR_CMDFAIL box says which file and why, and
//          nothing is deleted or sent. Otherwise the log path becomes this run's
//          "LogFile" setting (in memory only) and, when not empty, the active log
//          file, emptied first; the mailout runs on a worker thread while this
//          thread waits; a refused line 11 or later is reported (log and standard
//          error with a LOG path, else the box) before anything is sent; so is a
//          fields file that cannot be read; then the pre-flight check
//          (preflight_check.h) is logged, and an error it finds ends the run
//          (ERR_CHECKFAILED with the errors) before any connection; errors are shown in one box when no log path was given
//          or it cannot be written; entry 0 is cleared at the end. 1 when the
//          mailout ended without errors, else 0. User-interface thread (the only
//          thread then). An interrupted run of the same job is resumed (the log
//          says so) unless `start` is Fresh; SIGTERM and SIGINT stop the mailout
//          after its current transaction, with its record and log complete.
#pragma once

#include "data/account.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct ScriptExtras {
    std::vector<CustomHeader> headers;
    MailingOptions mailing;
    std::string fieldsPath; // "Fields:", "" when not given
    std::string problem; // "" when every line was understood
};

ScriptExtras readScriptExtras(std::string_view script);

std::string loadScript(std::string_view script, Account& account);
std::optional<std::string> readScriptFile(const std::string& scriptPath,
                                          std::string* problemText = nullptr);
[[nodiscard]] bool loadScriptFile(const std::string& scriptPath, Account& account);
enum class JobStart { Resume, Fresh };

int RunCommandMode(const std::string& scriptPath, const std::string& logPath,
                   JobStart start = JobStart::Resume);

} // namespace postvane
