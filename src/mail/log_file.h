// log_file: the optional plain-text log of the mail engine.
//
//   SetLogFile(path)    an empty path changes nothing and returns true; otherwise
//                       the file is opened for appending (created) and closed to prove
//                       it is writable - on failure false and the active path is kept;
//                       on success the active path becomes the absolute form; an
//                       absolute form longer than 259 characters is refused (false)
//   WriteLog(text)      false when no path is active; otherwise appends one line
//                       "dd-MM-yyyy HH:mm:ss text" + CR LF (CR LF inside the text
//                       written as "<cr>"), or CR LF alone for an empty text; true
//                       when it was written. Each line is its own open-append-close.
//   activeLogPath()     the active path ("" = logging off)
//   resetLogFile()      turns logging off (the active path becomes empty)
//   formatLogLine(text, localTime)
//                       the bytes WriteLog writes for `text` at that local time
// Thread-safe: lines written from several threads never interleave.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace postvane {

bool SetLogFile(const std::string& path);
bool WriteLog(std::string_view text);
std::string activeLogPath();
void resetLogFile();
std::string formatLogLine(std::string_view text, const std::tm& localTime);

} // namespace postvane
