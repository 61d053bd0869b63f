// file_dialog_rules: what the open and save file dialogs and the folder browser
// make of their callers' texts - pure text rules, no window, no file access.
//
//   fileFilterEntries(filter, allFilesText)
//        the caller's "description|pattern|description|pattern..." filter followed by
//        the all-files entry (allFilesText, "*.*"), as pairs in order; a description
//        left without a pattern is dropped, so the all-files entry is always last
//   nameFilterText(entry)
//        one entry in the "Description (pattern pattern)" form of Qt's file dialogs:
//        a trailing "(...)" holding a "*" is taken off the description, the patterns
//        are separated by blanks, and "*.*" becomes "*" (on Linux "*.*" would hide
//        every file without a dot in its name)
//   defaultExtension(filter)
//        the pattern of the first entry from its third character on, at most 15
//        characters: "*.txt;*.csv" gives "txt;*.csv" (empty without a pattern)
//   defaultSuffix(filter)
//        what a typed name without extension gets on saving: defaultExtension up to
//        its first ";", or empty when that still holds a wildcard
//   initialLocation(initialPath, currentFolder, kind)
//        where a dialog starts: a path whose last part contains a "." names a file -
//        the folder is everything up to its last "/" or "\" and the name field starts
//        with the whole path; any other path (and one the caller knows to be an
//        existing folder) is the folder, with an empty name. An empty folder means
//        `currentFolder`. The folder ends in exactly one "/".
//   chosenFolder(path)
//        a folder as the folder browser returns it: without trailing "/" or "\",
//        except that the root stays "/"
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct FileFilterEntry {
    std::string description;
    std::string pattern; // one or more patterns separated by ";"
    bool operator==(const FileFilterEntry&) const = default;
};

enum class InitialPathKind { Unknown, ExistingFolder };

struct InitialLocation {
    std::string folder; // ends in exactly one "/"
    std::string name;   // empty, or the whole initial path
    bool operator==(const InitialLocation&) const = default;
};

inline constexpr std::size_t kDefaultExtensionLength = 15;

std::vector<FileFilterEntry> fileFilterEntries(std::string_view filter,
                                               std::string_view allFilesText);
std::string nameFilterText(const FileFilterEntry& entry);
std::string defaultExtension(std::string_view filter);
std::string defaultSuffix(std::string_view filter);
InitialLocation initialLocation(std::string_view initialPath, std::string_view currentFolder,
                                InitialPathKind kind = InitialPathKind::Unknown);
std::string chosenFolder(std::string_view path);

} // namespace postvane
