/*
 * Turns the update information INI file into an UpdateInfo and formats parts of it for display.
 * readUpdateInfo first rejects a file in which any value of Settings or the program's section is a
 * "$...$" reference holding a path separator. It then reads Stub, the required product values cut
 * to their maximum lengths, and the optional Critical, Size, script lines and Signature. The first
 * missing required value ends the read with its problem and a partly filled info. The date and
 * size helpers turn Modified and Size into the text of the version line.
 */
#include "update_info.h"

#include <array>
#include <cctype>

#include "data/ini_file.h"
#include "data/settings_access.h"
#include "update/update_signature.h"
#include "update/version_compare.h"

namespace postvane {
namespace {

constexpr std::string_view kErrorPrefix = "ERROR:";
constexpr int kMaxUpdateLines = 1000;
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Truncates by bytes; a shorter text is returned unchanged.
std::string cut(std::string text, std::size_t width) {
    if (text.size() > width)
        text.resize(width);
    return text;
}

// "$...$" whose target (up to the second "$") names a file.
bool isFileReference(std::string_view value) {
    if (value.size() < 2 || value.front() != '$' || value.back() != '$')
        return false;
    // find always meets at least the final '$', so the target stops at the first inner one:
    // "$a/b$" gives "a/b" and counts, while "$x$/y$" gives "x" and does not.
    const std::string_view target = value.substr(1, value.find('$', 1) - 1);
    return target.find_first_of("/\\") != std::string_view::npos;
}

bool sectionHasFileReference(const std::string& path, std::string_view section) {
    // Every key of the section is checked, so one reference anywhere rejects the whole file.
    for (const std::string& key : ini::keyNames(path, section)) {
        const std::optional<std::string> value = ini::readKey(path, section, key);
        if (value && isFileReference(*value))
            return true;
    }
    return false;
}

std::int64_t readByteCount(std::string_view text) {
    // Leading blanks are skipped, a minus gives 0 and one plus is allowed; reading stops at the
    // first non-digit, so " +2048KB" gives 2048. Past 2^50 further digits are dropped, which keeps
    // value*10 far from overflow.
    std::size_t position = text.find_first_not_of(" \t");
    if (position == std::string_view::npos || text[position] == '-')
        return 0;
    if (text[position] == '+')
        ++position;
    std::int64_t value = 0;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]));
         ++position) {
        if (value > (std::int64_t(1) << 50))
            break;
        value = value * 10 + (text[position] - '0');
    }
    return value;
}

std::vector<std::string> readUpdateLines(const std::string& path, std::string_view section) {
    std::vector<std::string> lines;
    // Numbering starts at Update1 and stops at the first empty value or after 1000 lines, so a gap
    // hides every later line.
    for (int number = 1; number <= kMaxUpdateLines; ++number) {
        std::string line = readSetting(path, section, "Update" + std::to_string(number));
        if (line.empty())
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::optional<std::string> serverErrorText(std::string_view fileText) {
    // The prefix must start at the first byte; "ERROR:" alone yields an empty text, not nullopt.
    if (fileText.substr(0, kErrorPrefix.size()) != kErrorPrefix)
        return std::nullopt;
    return std::string(fileText.substr(kErrorPrefix.size()));
}

UpdateInfoReading readUpdateInfo(const std::string& path, std::string_view programName) {
    UpdateInfoReading reading;
    // This check comes before any value is read, so such a file yields no values at all.
    if (sectionHasFileReference(path, kSettingsSection) ||
        sectionHasFileReference(path, programName)) {
        reading.problem = UpdateInfoProblem::LocalReference;
        return reading;
    }
    UpdateInfo& info = reading.info;
    info.stub = readSetting(path, kSettingsSection, "Stub");
    if (info.stub.empty()) {
        reading.problem = UpdateInfoProblem::NoInstaller;
        return reading;
    }
    info.version = cut(readSetting(path, programName, "Version"), kMaxUpdateVersionLength);
    info.modified = cut(readSetting(path, programName, "Modified"), kMaxUpdateModifiedLength);
    info.location = cut(readSetting(path, programName, "Location"), kMaxUpdateLocationLength);
    if (info.version.empty() || info.modified.empty() || info.location.empty()) {
        reading.problem = UpdateInfoProblem::NoProduct;
        return reading;
    }
    // Any Critical value that compares unequal to "0" as a decimal version marks the update
    // critical.
    info.critical = compareDecimalVersions(readSetting(path, programName, "Critical"), "0") != 0;
    // An absent, unreadable or negative Size gives 0, which makes the downloader ask the server.
    info.size = readByteCount(readSetting(path, programName, "Size"));
    info.updateLines = readUpdateLines(path, programName);
    info.signature = readSetting(path, programName, kUpdateSignatureKey);
    return reading;
}

std::string updateSizeText(std::int64_t bytes) {
    if (bytes <= 0)
        return {};
    // Tenths of a kilobyte, rounded half up; the decimal point never follows the locale.
    const std::int64_t tenths = (bytes * 10 + 512) / 1024;
    // For 1536 bytes, (15360 + 512) / 1024 = 15 tenths, shown as ", 1.5 KB.".
    return ", " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " KB.";
}

std::optional<ReleaseDate> parseReleaseDate(std::string_view modified) {
    // Only the first eight characters are read: four digits of year, then two each of month and
    // day; the day is checked only against 1..31.
    if (modified.size() < 8)
        return std::nullopt;
    for (std::size_t i = 0; i < 8; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(modified[i])))
            return std::nullopt;
    }
    auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i)
            value = value * 10 + (modified[i] - '0');
        return value;
    };
    const ReleaseDate date{number(0, 4), number(4, 2), number(6, 2)};
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return std::nullopt;
    return date;
}

std::string formatReleaseDate(const ReleaseDate& date) {
    // month - 1 indexes kMonthNames, so the date must hold a month from 1 to 12, as
    // parseReleaseDate ensures.
    return std::to_string(date.day) + " " + std::string(kMonthNames[date.month - 1]) + " " +
           std::to_string(date.year);
}

std::string updateVersionLine(std::string_view programName, const UpdateInfo& info,
                              std::string_view dateText) {
    // The size text is empty when Size is 0, so the line then ends with the closing parenthesis.
    return std::string(programName) + " v" + info.version + " (" + std::string(dateText) + ")" +
           updateSizeText(info.size);
}

} // namespace postvane
