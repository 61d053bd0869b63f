// update_info: the update information file the update server offers.
//
// An INI file read with the settings reader (data/settings_access), so a value
// may name another key of its section with "$key$". Section "Settings" holds
// "Stub" (the installer's address); the program's own section holds "Version"
// (at most 19 characters used), "Modified" (yyyymmdd, at most 9), "Location"
// (the archive's address, at most 2047), "Critical", "Size" (bytes; 0 or absent
// = ask the server), "Update1", "Update2" ... (install script lines, ending at
// the first empty or missing number) and "Signature" (update_signature).
// Instead of all this the server may answer a text beginning with "ERROR:".
//
//   serverErrorText(fileText)  the text from the 7th character on when the file
//                              begins with "ERROR:", else nullopt
//   readUpdateInfo(path, programName)
//                              the values, or the first problem found:
//                              NoInstaller (no "Stub"), NoProduct ("Version",
//                              "Modified" or "Location" empty), LocalReference (a
//                              value names a local file with "$...$": a remote
//                              file never makes us read local files)
//   updateSizeText(bytes)      ", " + bytes/1024 with one decimal + " KB."; "" for 0
//   parseReleaseDate(modified) year, month and day of a valid yyyymmdd text
//   formatReleaseDate(date)    "d MMMM yyyy" with English month names (the window
//                              formats it in the user's locale instead)
//   updateVersionLine(programName, info, dateText)
//                              program name, " v", version, " (", date, ")", size text
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::size_t kMaxUpdateVersionLength = 19;
inline constexpr std::size_t kMaxUpdateModifiedLength = 9;
inline constexpr std::size_t kMaxUpdateLocationLength = 2047;

struct UpdateInfo {
    std::string stub;
    std::string version;
    std::string modified;
    std::string location;
    bool critical = false;
    std::int64_t size = 0;
    std::vector<std::string> updateLines;
    std::string signature;
};

enum class UpdateInfoProblem { None, NoInstaller, NoProduct, LocalReference };

struct UpdateInfoReading {
    UpdateInfoProblem problem = UpdateInfoProblem::None;
    UpdateInfo info;
};

struct ReleaseDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

std::optional<std::string> serverErrorText(std::string_view fileText);
UpdateInfoReading readUpdateInfo(const std::string& path, std::string_view programName);
std::string updateSizeText(std::int64_t bytes);
std::optional<ReleaseDate> parseReleaseDate(std::string_view modified);
std::string formatReleaseDate(const ReleaseDate& date);
std::string updateVersionLine(std::string_view programName, const UpdateInfo& info,
                              std::string_view dateText);

} // namespace postvane
