// file_dialogs: the open and save file dialogs and the folder browser.
//
//   openFileDialog(owner, initialPath, title, filter)
//   saveFileDialog(owner, initialPath, title, filter)
//        the chosen full path (the system's bytes), or empty when cancelled. `filter` is
//        "description|pattern|..." ("*.txt;*.csv" for several patterns); the
//        translated "All Files (*.*)" entry always comes last and the first entry is
//        preselected. A name typed without extension gets the first entry's
//        extension. The dialog starts where initialLocation (data/file_dialog_rules.h)
//        says; an empty title keeps the dialog's own. Open needs an existing file;
//        save asks before overwriting one and needs an existing folder.
//   chooseFileToOpen(owner, kind, title, filter) / chooseFileToSave(...)
//        the same dialogs started in the folder last used for that kind of file
//        (data/recent_folders.h), which a chosen file then becomes
//   browseForFolder(owner, prompt, startFolder)
//        the chosen folder without trailing "/", or empty when cancelled; the
//        prompt (at most 1023 characters) is the dialog's title
//   createFileDialog(...) / createFolderBrowser(...)
//        the configured, not yet shown dialogs, for tests and callers that add to them
#pragma once

#include "data/recent_folders.h"

#include <QFileDialog>

#include <memory>
#include <string>
#include <string_view>

namespace postvane {

enum class FileDialogKind { Open, Save };

std::unique_ptr<QFileDialog> createFileDialog(QWidget* owner, FileDialogKind kind,
                                              std::string_view initialPath, std::string_view title,
                                              std::string_view filter);
std::string openFileDialog(QWidget* owner, std::string_view initialPath, std::string_view title,
                           std::string_view filter);
std::string saveFileDialog(QWidget* owner, std::string_view initialPath, std::string_view title,
                           std::string_view filter);

std::string chooseFileToOpen(QWidget* owner, FileKind kind, std::string_view title,
                             std::string_view filter);
std::string chooseFileToSave(QWidget* owner, FileKind kind, std::string_view title,
                             std::string_view filter);

std::unique_ptr<QFileDialog> createFolderBrowser(QWidget* owner, std::string_view prompt,
                                                 std::string_view startFolder);
std::string browseForFolder(QWidget* owner, std::string_view prompt, std::string_view startFolder);

} // namespace postvane
