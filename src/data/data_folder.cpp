/*
 * Works out the program's data folder from the PATH switch, the XDG variables and HOME, and finds
 * the documents folder from the user-dirs.dirs file. It also offers small file tests.
 * wantedDataFolder only computes the path; resolveDataFolder adds creation through ensuredFolder.
 * The environment is read again on every call, so the results follow the current environment.
 * Trailing slashes and backslashes are cut from the paths it returns.
 */
#include "data/data_folder.h"

#include "data/switches.h"
#include "platform/file_system.h"

#include <cstdlib>

namespace postvane {
namespace {

// Trims spaces only, not tabs. "  Acme " gives "Acme", and an all-blank text gives "".
std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The size above 1 test keeps a lone "/" as it is, so the root never becomes "".
std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder() {
    return withoutTrailingSeparators(environment("HOME"));
}

// The per-user application-data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string applicationDataBase() {
    // A relative XDG_DATA_HOME is ignored. Without HOME the result is "", and wantedDataFolder
    // then uses the program folder.
    const std::string configured = environment("XDG_DATA_HOME");
    if (!configured.empty() && configured.front() == '/')
        return configured;
    const std::string home = homeFolder();
    if (home.empty())
        return {};
    return home + "/.local/share";
}

// Creates `folder` when missing; the folder, or "" when it cannot be made.
std::string ensuredFolder(const std::string& folder) {
    // fs::isFolder is tried first, so an existing folder is returned without any attempt to create
    // it.
    return fs::isFolder(folder) || fs::makeFolders(folder) ? folder : std::string();
}

// One value of a user-dirs.dirs file: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string documentsEntry(std::string_view file) {
    // Every line is scanned and the last matching line wins. Leading blanks are skipped, a
    // commented "#XDG_..." line does not match, trailing CR, spaces and tabs are cut, and one pair
    // of surrounding quotes is removed. Example: XDG_DOCUMENTS_DIR="$HOME/Docs" gives $HOME/Docs.
    constexpr std::string_view kName = "XDG_DOCUMENTS_DIR=";
    std::string found;
    while (!file.empty()) {
        const auto end = file.find('\n');
        std::string_view line = file.substr(0, end);
        file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            continue;
        line.remove_prefix(start);
        if (line.substr(0, kName.size()) != kName)
            continue;
        line.remove_prefix(kName.size());
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            line = line.substr(1, line.size() - 2);
        found = std::string(line);
    }
    return found;
}

// Only a leading $HOME or ${HOME} is replaced. The 5 and 7 are the lengths of those prefixes, so
// "$HOME/Docs" becomes the home folder plus "/Docs".
std::string expandHome(const std::string& path) {
    if (path.rfind("$HOME", 0) == 0)
        return homeFolder() + path.substr(5);
    if (path.rfind("${HOME}", 0) == 0)
        return homeFolder() + path.substr(7);
    return path;
}

} // namespace

std::string wantedDataFolder(std::string_view companyName, std::string_view productName,
                             PathSwitch pathSwitch) {
    const std::string product(trimmedBlanks(productName));
    if (product.empty())
        return {};
    // "APP" must match exactly. Any other non-empty value is made absolute and used as it is, with
    // no company or product folder appended and with nothing created here.
    if (pathSwitch == PathSwitch::Honour) {
        const std::string value = readSwitch("PATH", SwitchKind::Value);
        if (value == "APP")
            return withoutTrailingSeparators(fs::programFolder());
        if (!value.empty())
            return withoutTrailingSeparators(fs::fullPath(value));
    }
    // With neither XDG_DATA_HOME nor HOME, the data folder goes under the program folder.
    std::string folder = applicationDataBase();
    if (folder.empty())
        folder = fs::programFolder();
    folder = withoutTrailingSeparators(folder);
    const std::string company(trimmedBlanks(companyName));
    if (!company.empty())
        folder = fs::joinPath(folder, company);
    return fs::joinPath(folder, product);
}

std::string resolveDataFolder(std::string_view companyName, std::string_view productName,
                              PathSwitch pathSwitch) {
    const std::string folder = wantedDataFolder(companyName, productName, pathSwitch);
    // A blank product gives "" without touching the file system.
    return folder.empty() ? std::string() : ensuredFolder(folder);
}

std::string dataFolderFailureText(const std::string& wantedFolder) {
    return "PostVane cannot create its data folder \"" + wantedFolder +
           "\". Check that this folder (or the folder given with the PATH switch) can be "
           "created and written, then start PostVane again. Nothing was read or written.";
}

std::string documentsFolder() {
    std::string configFolder = environment("XDG_CONFIG_HOME");
    // A missing or relative XDG_CONFIG_HOME falls back to ~/.config under HOME.
    if (configFolder.empty() || configFolder.front() != '/')
        configFolder = homeFolder() + "/.config";
    std::string documents;
    if (const auto file = fs::readWholeFile(configFolder + "/user-dirs.dirs"))
        documents = documentsEntry(*file);
    // The file entry comes first; the environment variable is used only when the file is missing
    // or holds no entry.
    if (documents.empty())
        documents = environment("XDG_DOCUMENTS_DIR");
    documents = expandHome(documents);
    if (documents.empty())
        documents = homeFolder();
    return withoutTrailingSeparators(documents);
}

bool fileExists(const std::string& path, PathKind kind) {
    if (kind == PathKind::Folder)
        return fs::isFolder(path);
    // A folder does not count as a file, so asking with kind File about a folder path gives false.
    return fs::fileExists(path) && !fs::isFolder(path);
}

std::int64_t fileSizeOrZero(const std::string& path) {
    const std::int64_t size = fs::fileSize(path);
    // Any negative result from fs::fileSize becomes 0.
    return size < 0 ? 0 : size;
}

} // namespace postvane
