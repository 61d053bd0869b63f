/*
 * Implements the default PropertyChoosers with Qt's folder, file, font and colour dialogs, each
 * returning nullopt when the dialog is cancelled. A process-wide pointer holds a set installed by
 * setPropertyChoosers. propertyChoosers() returns that set, or a function-local default instance
 * while none is installed.
 */
#include "proplist/property_choosers.h"

#include "data/file_dialog_rules.h"
#include "platform/codepage.h"
#include "proplist/qt_values.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

namespace postvane {

namespace {

PropertyChoosers*& installed() {
    // The pointer is not owned; null selects the default set.
    static PropertyChoosers* choosers = nullptr;
    return choosers;
}

} // namespace

std::optional<std::string> PropertyChoosers::chooseFolder(QWidget* owner, const std::string& prompt,
                                                          const std::string& start) {
    // An empty prompt is replaced by kDefaultFolderPrompt.
    const QString folder = QFileDialog::getExistingDirectory(
        owner, qtText(prompt.empty() ? kDefaultFolderPrompt : prompt), qtPath(start));
    // The dialog returns an empty string on cancel.
    if (folder.isEmpty())
        return std::nullopt;
    // The folder passes through chosenFolder, as takeValue does for a folder typed into the path
    // editor.
    return chosenFolder(pathText(folder));
}

std::optional<std::string> PropertyChoosers::chooseFile(QWidget* owner, const std::string& filter,
                                                        bool save, const std::string& current) {
    QStringList filters;
    // Each entry parsed from the item's filter text, with the "All Files (*.*)" entry, becomes one
    // Qt name filter.
    for (const FileFilterEntry& entry : fileFilterEntries(filter, "All Files (*.*)"))
        filters << qtText(nameFilterText(entry));
    // The starting folder and file name come from the current value, with the process's current
    // directory as the base.
    const InitialLocation start =
        initialLocation(current, pathText(QDir::currentPath()), InitialPathKind::Unknown);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts any name, while opening requires an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(qtText(defaultSuffix(filter)));
    dialog.setDirectory(qtPath(start.folder));
    if (!start.name.empty())
        dialog.selectFile(qtPath(start.name));
    // An accepted dialog with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return pathText(dialog.selectedFiles().first());
}

std::optional<FontDescription>
PropertyChoosers::chooseFont(QWidget* owner, const std::optional<FontDescription>& current,
                             bool fixedPitch, int dpi) {
    // With no current font or an empty face, the dialog starts from Qt's default font.
    const QFont initial = current && !current->face.empty() ? toQFont(*current) : QFont();
    bool accepted = false;
    const QFontDialog::FontDialogOptions options =
        fixedPitch ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions();
    const QFont chosen = QFontDialog::getFont(&accepted, initial, owner, QString(), options);
    if (!accepted)
        return std::nullopt;
    // The character set is carried over from the current font, or 1 when there is none.
    return fromQFont(chosen, dpi, current ? current->charSet : 1);
}

std::optional<std::uint32_t> PropertyChoosers::chooseColor(QWidget* owner, std::uint32_t current) {
    const QColor chosen = QColorDialog::getColor(colorFromRef(current), owner);
    // The dialog gives an invalid colour on cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return colorRefOf(chosen);
}

void setPropertyChoosers(PropertyChoosers* choosers) {
    installed() = choosers;
}

PropertyChoosers& propertyChoosers() {
    static PropertyChoosers defaults;
    // The function-local default is used whenever no set is installed or null was installed.
    return installed() != nullptr ? *installed() : defaults;
}

} // namespace postvane
