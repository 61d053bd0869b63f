/*
 * Turns the dialogs' caller texts into what the dialogs show and use. A "|"-separated filter
 * becomes description and pattern pairs ending with the all-files entry, and each pair becomes a
 * Qt name-filter text. The first pattern gives a default extension and save suffix, and an initial
 * path is split into a start folder and a file name. The helpers keep empty parts when splitting,
 * trim only spaces, and reduce trailing "/" or "\" to one "/".
 */
#include "data/file_dialog_rules.h"

namespace postvane {
namespace {

// Empty parts are kept, so "a||b" gives "a", "", "b" and an empty text gives one empty part; this
// keeps the filter fields in pairs.
std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// "Text Files (*.txt)" -> "Text Files": the patterns are written again from the
// pattern field, so a copy of them in the description would show twice.
std::string_view withoutPatternSuffix(std::string_view description) {
    description = trimmed(description);
    if (description.empty() || description.back() != ')')
        return description;
    const std::size_t open = description.rfind('(');
    if (open == std::string_view::npos || description.find('*', open) == std::string_view::npos)
        return description;
    return trimmed(description.substr(0, open));
}

// Every trailing "/" and "\" goes and one "/" is added, so "C:\docs\\" gives "C:\docs/". A path of
// separators only gives "/", and an empty one stays empty so that callers can fall back.
std::string folderWithOneSeparator(std::string_view folder) {
    const bool hadSeparator = !folder.empty() && isSeparator(folder.back());
    while (!folder.empty() && isSeparator(folder.back()))
        folder.remove_suffix(1);
    if (folder.empty())
        return hadSeparator ? "/" : "";
    return std::string(folder) + "/";
}

} // namespace

std::vector<FileFilterEntry> fileFilterEntries(std::string_view filter,
                                               std::string_view allFilesText) {
    // A trailing "|" would end the list early (an empty description) - ignore it.
    while (!filter.empty() && filter.back() == '|')
        filter.remove_suffix(1);
    // "Text|*.txt" becomes "Text|*.txt|All|*.*", which gives (Text, *.txt) and (All, *.*). Without
    // a caller filter, only the all-files pair is made.
    std::string whole(filter);
    if (!whole.empty())
        whole += "|";
    whole += std::string(allFilesText) + "|*.*";
    const std::vector<std::string> fields = splitAt(whole, '|');
    std::vector<FileFilterEntry> entries;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        entries.push_back({fields[i], fields[i + 1]});
    // A caller's filter with an odd number of fields shifts the pairs; the
    // all-files entry must still be the last one.
    if (entries.empty() || entries.back().pattern != "*.*")
        entries.push_back({std::string(allFilesText), "*.*"});
    return entries;
}

std::string nameFilterText(const FileFilterEntry& entry) {
    std::string patterns;
    // Patterns "*.txt; *.csv" with the description "Text Files (*.txt)" give "Text Files (*.txt
    // *.csv)". Empty parts are skipped, and when none is left the pattern is "*".
    for (const std::string& part : splitAt(entry.pattern, ';')) {
        const std::string_view pattern = trimmed(part);
        if (pattern.empty())
            continue;
        if (!patterns.empty())
            patterns += ' ';
        patterns += pattern == "*.*" ? std::string_view("*") : pattern;
    }
    if (patterns.empty())
        patterns.push_back('*');
    std::string description(withoutPatternSuffix(entry.description));
    if (!description.empty())
        description += ' ';
    return description + "(" + patterns + ")";
}

std::string defaultExtension(std::string_view filter) {
    const std::vector<std::string> fields = splitAt(filter, '|');
    // The first two characters of the first pattern are skipped as if they were "*.". A pattern of
    // two characters or fewer, or a filter with no pattern, gives "".
    if (fields.size() < 2 || fields[1].size() <= 2)
        return {};
    return fields[1].substr(2, kDefaultExtensionLength);
}

std::string defaultSuffix(std::string_view filter) {
    std::string extension = defaultExtension(filter);
    // "txt;*.csv" gives "txt", while "*.*" leaves "*", which is a wildcard and so gives no suffix.
    extension = extension.substr(0, extension.find(';'));
    if (extension.find_first_of("*?[") != std::string::npos)
        return {};
    return extension;
}

InitialLocation initialLocation(std::string_view initialPath, std::string_view currentFolder,
                                InitialPathKind kind) {
    std::size_t lastSeparator = initialPath.find_last_of("/\\");
    const std::string_view lastPart = lastSeparator == std::string_view::npos
                                          ? initialPath
                                          : initialPath.substr(lastSeparator + 1);
    InitialLocation location;
    std::string_view folder = initialPath;
    // Unless the caller names a folder, a dot in the last part marks a file: "C:\docs\a.txt" gives
    // the folder "C:\docs/". A bare "a.txt" leaves the folder empty, so the current folder is
    // used, or "./" when that is empty too.
    if (kind != InitialPathKind::ExistingFolder && lastPart.find('.') != std::string_view::npos) {
        location.name = std::string(initialPath);
        folder = lastSeparator == std::string_view::npos ? std::string_view()
                                                         : initialPath.substr(0, lastSeparator + 1);
    }
    location.folder = folderWithOneSeparator(folder);
    if (location.folder.empty())
        location.folder = folderWithOneSeparator(currentFolder);
    if (location.folder.empty())
        location.folder = "./";
    return location;
}

std::string chosenFolder(std::string_view path) {
    std::string folder = folderWithOneSeparator(path);
    // A result of one character is the root "/" and keeps its separator.
    if (folder.size() > 1)
        folder.pop_back();
    return folder;
}

} // namespace postvane
