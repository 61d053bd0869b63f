// install_script: the script the installer runs, and how it travels appended to
// the installer file.
//
// The script is plain lines joined by CR LF (none after the last):
//   "SLEEP 3"
//   each "Update<n>" line of the update information, in order, with "{ARCHIVE}"
//     replaced by the archive's file name, "{TEMP}" by the work folder and
//     "{APPDIR}" by the program folder, cut to kMaxInstallScriptLine characters
//   "RUN " and the program file between double quotes - only when the program
//     is to be restarted
//   "REMOVESETUP"
// Appended to the installer, it is the script's bytes as upper-case hex digits
// (two per byte) followed by their count as 8 upper-case hex digits.
//
//   buildInstallScript(updateLines, places, restart)  the script text
//   encodeInstallScript(script)   the appendix; "" when the count would not fit
//                                 in 8 hex digits
//   appendInstallScript(installerPath, script)
//                                 appends the appendix; false when the installer
//                                 cannot be written or the script is too long
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::size_t kMaxInstallScriptLine = 2047;

struct InstallScriptPlaces {
    std::string archiveFileName; // "tsetup.zip"
    std::string workFolder;      // {TEMP}
    std::string programFolder;   // {APPDIR}
    std::string programFile;     // started again by "RUN"
};

enum class RestartProgram { No, Yes };

std::string buildInstallScript(const std::vector<std::string>& updateLines,
                               const InstallScriptPlaces& places, RestartProgram restart);
std::string encodeInstallScript(std::string_view script);
[[nodiscard]] bool appendInstallScript(const std::string& installerPath, std::string_view script);

} // namespace postvane
