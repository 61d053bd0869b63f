/*
 * Builds the help opener's texts from a path or a language code: the lower-cased display name, the
 * upper-cased type from the extension, the missing-file message with its placeholder filled in,
 * and the manual path picked through a caller-given existence check. Only ASCII letters change
 * case, and all other bytes pass through unchanged.
 */
#include "data/help_file_rules.h"

#include "platform/file_system.h"

#include "lang/language_table.h"

namespace postvane {
namespace {

// Both "/" and "\" count as separators, so "docs\Help.CHM" gives "Help.CHM". A path without a
// separator is returned whole.
std::string_view fileNameOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

std::string helpFileDisplayName(std::string_view path) {
    std::string name(fileNameOf(path));
    for (char& c : name)
        c = lowerAscii(c);
    return name;
}

std::string helpTypeOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    // substr caps the type at kHelpTypeLength characters, and a name ending in "." gives an empty
    // type.
    std::string type(name.substr(dot + 1, kHelpTypeLength));
    for (char& c : type)
        c = upperAscii(c);
    return type;
}

std::string missingHelpFileText(std::string_view message, std::string_view path) {
    static constexpr std::string_view placeholder = "%helpfile%";
    const std::string name = helpFileDisplayName(path);
    std::string text;
    std::size_t start = 0;
    // Each search resumes after the inserted name, so a name holding "%helpfile%" is not replaced
    // again.
    for (std::size_t found = message.find(placeholder); found != std::string_view::npos;
         found = message.find(placeholder, start)) {
        text.append(message.substr(start, found - start)).append(name);
        start = found + placeholder.size();
    }
    return text.append(message.substr(start));
}

std::string languageManualFileName(std::string_view code) {
    // An empty result makes manualPathIn fall back to the English manual.
    if (!isLetterCode(code))
        return {};
    std::string name = "postvane_";
    for (const char c : code)
        name += lowerAscii(c);
    return name + ".html";
}

std::string manualPathIn(const std::string& folder, std::string_view code,
                         const std::function<bool(const std::string&)>& exists) {
    const std::string translated = languageManualFileName(code);
    if (!translated.empty()) {
        const std::string path = fs::joinPath(folder, translated);
        // A null `exists` counts as not found, so the English manual is used.
        if (exists && exists(path))
            return path;
    }
    return fs::joinPath(folder, std::string(kManualFileName));
}

} // namespace postvane
