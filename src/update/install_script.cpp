/*
 * Builds the installer's script from the update lines and encodes it as hex digits followed by a
 * length trailer, ready to be appended to the installer file. Each line has its placeholders
 * replaced in a fixed order, ARCHIVE, then TEMP, then APPDIR, and is cut to length only
 * afterwards. Encoding returns an empty string instead of a count that does not fit in 8 hex
 * digits, and appending is skipped in that case.
 */
#include "install_script.h"

#include <cstdint>
#include <cstdio>

#include "platform/file_system.h"

namespace postvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // The search resumes after the inserted value, so a value that contains the placeholder itself
    // is not replaced again and the loop ends.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string scriptLine(std::string line, const InstallScriptPlaces& places) {
    // The replacements run in order, so a "{TEMP}" or "{APPDIR}" inside the archive name is
    // replaced by the later steps.
    replaceAll(line, "{ARCHIVE}", places.archiveFileName);
    replaceAll(line, "{TEMP}", places.workFolder);
    replaceAll(line, "{APPDIR}", places.programFolder);
    // The cut comes after the replacements, so a long folder can push the end of the line past the
    // limit.
    if (line.size() > kMaxInstallScriptLine)
        line.resize(kMaxInstallScriptLine);
    return line;
}

} // namespace

std::string buildInstallScript(const std::vector<std::string>& updateLines,
                               const InstallScriptPlaces& places, RestartProgram restart) {
    // Every later line is preceded by CR LF, so the script never ends with a line break.
    std::string script = "SLEEP 3";
    for (const std::string& line : updateLines) {
        script += kLineEnd;
        script += scriptLine(line, places);
    }
    if (restart == RestartProgram::Yes) {
        script += kLineEnd;
        script += "RUN \"" + places.programFile + "\"";
    }
    script += kLineEnd;
    script += "REMOVESETUP";
    return script;
}

std::string encodeInstallScript(std::string_view script) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    // The count is computed in 64 bits, so doubling a very large size cannot wrap before the
    // check. A 3-byte script gives 6 digits and the trailer "00000006".
    const std::uint64_t digitCount = std::uint64_t(script.size()) * 2;
    if (digitCount > 0xFFFFFFFFu)
        return {};
    std::string appendix;
    // The extra 8 bytes hold the count trailer.
    appendix.reserve(script.size() * 2 + 8);
    for (const char character : script) {
        const auto byte = static_cast<unsigned char>(character);
        appendix += kHexDigits[byte >> 4];
        appendix += kHexDigits[byte & 0x0f];
    }
    char count[9];
    std::snprintf(count, sizeof count, "%08X", static_cast<unsigned>(digitCount));
    appendix += count;
    return appendix;
}

bool appendInstallScript(const std::string& installerPath, std::string_view script) {
    const std::string appendix = encodeInstallScript(script);
    // An empty script still encodes to "00000000", so an empty appendix only means the script was
    // too long.
    return !appendix.empty() && fs::appendToFile(installerPath, appendix);
}

} // namespace postvane
