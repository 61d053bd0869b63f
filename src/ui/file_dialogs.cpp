/*
 * Builds Qt file and folder dialogs from the core's filter string and starting path, runs them
 * modally and returns the chosen path as the system's bytes. createFileDialog and
 * createFolderBrowser only configure a dialog; openFileDialog, saveFileDialog and browseForFolder
 * run one through firstSelectedFile, which turns a cancel into an empty string. The choose
 * wrappers start in the folder remembered for the file kind and record the new folder after a
 * choice.
 */
#include "ui/file_dialogs.h"

#include "data/file_dialog_rules.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "ui/dialog_texts.h"
#include "ui/gui_path.h"
#include "ui/gui_text.h"

#include <QDir>

namespace postvane {
namespace {

constexpr std::size_t kPromptLength = 1023;

// Each entry from fileFilterEntries, which is also given the translated All Files text, becomes
// one Qt name filter line through nameFilterText.
QStringList nameFilters(std::string_view filter) {
    QStringList filters;
    for (const FileFilterEntry& entry : fileFilterEntries(filter, dialogText(DialogText::AllFiles)))
        filters << toQString(nameFilterText(entry));
    return filters;
}

// Runs the dialog modally; a rejected dialog and an accepted one with no selection both give an
// empty string, which callers read as cancelled.
std::string firstSelectedFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : fromQPath(files.front());
}

} // namespace

std::unique_ptr<QFileDialog> createFileDialog(QWidget* owner, FileDialogKind kind,
                                              std::string_view initialPath, std::string_view title,
                                              std::string_view filter) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    if (!title.empty())
        dialog->setWindowTitle(toQString(title));
    const QStringList filters = nameFilters(filter);
    dialog->setNameFilters(filters);
    // front() needs a non-empty list; the All Files entry that always comes last keeps it so.
    dialog->selectNameFilter(filters.front());
    dialog->setDefaultSuffix(toQString(defaultSuffix(filter)));
    if (kind == FileDialogKind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Clearing DontConfirmOverwrite makes Qt ask before an existing file is replaced.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    }
    const std::string path(initialPath);
    // Only an existing folder is marked as such; anything else goes to initialLocation as Unknown,
    // along with the current directory, to be split into a folder and a file name.
    const InitialPathKind pathKind = fs::isFolder(path) ? InitialPathKind::ExistingFolder : InitialPathKind::Unknown;
    const InitialLocation location =
        initialLocation(path, fromQPath(QDir::currentPath()), pathKind);
    dialog->setDirectory(toQPath(location.folder));
    // When the location has a file name part, it is preselected in the name field.
    if (!location.name.empty())
        dialog->selectFile(toQPath(location.name));
    return dialog;
}

std::string openFileDialog(QWidget* owner, std::string_view initialPath, std::string_view title,
                           std::string_view filter) {
    return firstSelectedFile(
        *createFileDialog(owner, FileDialogKind::Open, initialPath, title, filter));
}

std::string saveFileDialog(QWidget* owner, std::string_view initialPath, std::string_view title,
                           std::string_view filter) {
    return firstSelectedFile(
        *createFileDialog(owner, FileDialogKind::Save, initialPath, title, filter));
}

std::string chooseFileToOpen(QWidget* owner, FileKind kind, std::string_view title,
                             std::string_view filter) {
    const std::string path = openFileDialog(owner, lastFolder(kind), title, filter);
    if (!path.empty())
        (void)rememberFolder(kind, path); // a preference: the choice stands without it
    return path;
}

std::string chooseFileToSave(QWidget* owner, FileKind kind, std::string_view title,
                             std::string_view filter) {
    const std::string path = saveFileDialog(owner, lastFolder(kind), title, filter);
    if (!path.empty())
        (void)rememberFolder(kind, path);
    return path;
}

std::unique_ptr<QFileDialog> createFolderBrowser(QWidget* owner, std::string_view prompt,
                                                 std::string_view startFolder) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The prompt becomes the window title, cut by codepage::cut to kPromptLength.
    if (!prompt.empty())
        dialog->setWindowTitle(toQString(codepage::cut(prompt, kPromptLength)));
    if (!startFolder.empty())
        dialog->setDirectory(toQPath(chosenFolder(startFolder)));
    return dialog;
}

std::string browseForFolder(QWidget* owner, std::string_view prompt, std::string_view startFolder) {
    // The selection passes through chosenFolder, the same shaping applied to the start folder, so
    // a folder goes in and comes out in one form.
    return chosenFolder(firstSelectedFile(*createFolderBrowser(owner, prompt, startFolder)));
}

} // namespace postvane
