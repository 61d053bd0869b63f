// command_mode: one mailout described by a ten-line script file, without any window.
//
// Script lines (each ends in CR LF or LF; missing lines read as empty; lines are
// used unchanged and cut to their field's width): 1 server[:port], 2 user name,
// 3 password, 4 sender address, 5 sender name, 6 destination addresses joined by
// ",", 7 subject, 8 content type[;character set[;...]], 9 path of the body file,
// 10 attachment paths joined by "|".
//
//   loadScript(script, account)
//          fills `account` (cleared first) from the script's bytes: the fields of
//          lines 1..8 and 10, Name = UI_CMDMODE, one message selected as row 0, and
//          that message's Body = the bytes of the file named on line 9 (empty when
//          that file cannot be read or is refused by input_file.h)
//   readScriptFile(path, problemText)
//          the script's bytes; nullopt when it is missing or refused, with
//          `problemText` (may be null) saying why ("" when it is simply missing
//          or a folder)
//   loadScriptFile(path, account)
//          loadScript on the bytes of the file; false when it cannot be read
//   RunCommandMode(scriptPath, logPath)
//          the whole run on AccountTable[0] with the loaded program settings: a
//          missing script shows the ERR_CMDFAIL box and returns 0. Every file the
//          job reads - the script, the body file and each attachment - must be a
//          regular file of at most kInputFileLimit bytes (64 MiB, input_file.h);
//          a LOG path naming one of them (the same file, also through links) is
//          refused too: the ERR_CMDFAIL box then says which file and why, and
//          nothing is deleted or sent. Otherwise the log path becomes this run's
//          "LogFile" setting (in memory only) and, when not empty, the active log
//          file, emptied first; the mailout runs on a worker thread while this
//          thread waits; errors are shown in one box when no log path was given
//          or it cannot be written; entry 0 is cleared at the end. 1 when the
//          mailout ended without errors, else 0. User-interface thread (the only
//          thread then). An interrupted run of the same job is resumed (the log
//          says so) unless `start` is Fresh; SIGTERM and SIGINT stop the mailout
//          after its current transaction, with its record and log complete.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

struct Account;

void loadScript(std::string_view script, Account& account);
std::optional<std::string> readScriptFile(const std::string& scriptPath,
                                          std::string* problemText = nullptr);
[[nodiscard]] bool loadScriptFile(const std::string& scriptPath, Account& account);
enum class JobStart { Resume, Fresh };

int RunCommandMode(const std::string& scriptPath, const std::string& logPath,
                   JobStart start = JobStart::Resume);

} // namespace postvane
