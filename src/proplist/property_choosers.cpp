#include "proplist/property_choosers.h"

#include "data/file_dialog_rules.h"
#include "platform/codepage.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QStringList>

#include <cstdlib>

namespace postvane {

namespace {

QString qtText(const std::string& text) {
    return QString::fromStdString(codepage::toUnicodeUtf8(text));
}

std::string codePageText(const QString& text) {
    return codepage::fromUtf8(text.toStdString());
}

PropertyChoosers*& installed() {
    static PropertyChoosers* choosers = nullptr;
    return choosers;
}

} // namespace

std::optional<std::string> PropertyChoosers::chooseFolder(QWidget* owner, const std::string& prompt,
                                                          const std::string& start) {
    const QString folder = QFileDialog::getExistingDirectory(
        owner, qtText(prompt.empty() ? kDefaultFolderPrompt : prompt), qtText(start));
    if (folder.isEmpty())
        return std::nullopt;
    return chosenFolder(codePageText(folder));
}

std::optional<std::string> PropertyChoosers::chooseFile(QWidget* owner, const std::string& filter,
                                                        bool save, const std::string& current) {
    QStringList filters;
    for (const FileFilterEntry& entry : fileFilterEntries(filter, "All Files (*.*)"))
        filters << qtText(nameFilterText(entry));
    const InitialLocation start =
        initialLocation(current, codePageText(QDir::currentPath()), PathKind::Unknown);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(qtText(defaultSuffix(filter)));
    dialog.setDirectory(qtText(start.folder));
    if (!start.name.empty())
        dialog.selectFile(qtText(start.name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return codePageText(dialog.selectedFiles().first());
}

std::optional<FontDescription>
PropertyChoosers::chooseFont(QWidget* owner, const std::optional<FontDescription>& current,
                             bool fixedPitch, int dpi) {
    QFont initial;
    if (current && !current->face.empty()) {
        initial.setFamily(qtText(current->face));
        if (current->height != 0)
            initial.setPixelSize(std::abs(current->height));
        initial.setBold(current->weight > 400);
        initial.setItalic(current->italic);
        initial.setUnderline(current->underline);
        initial.setStrikeOut(current->strikeOut);
    }
    bool accepted = false;
    const QFontDialog::FontDialogOptions options =
        fixedPitch ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions();
    const QFont chosen = QFontDialog::getFont(&accepted, initial, owner, QString(), options);
    if (!accepted)
        return std::nullopt;
    FontDescription font;
    font.face = codepage::cut(codePageText(chosen.family()), FontDescription::kMaximumFaceLength);
    const double points =
        chosen.pointSizeF() > 0 ? chosen.pointSizeF() : QFontInfo(chosen).pointSizeF();
    font.height = -static_cast<int>(points * dpi / 72.0 + 0.5);
    font.weight = chosen.bold() ? 700 : 400;
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    font.charSet = current ? current->charSet : 1;
    return font;
}

std::optional<std::uint32_t> PropertyChoosers::chooseColor(QWidget* owner, std::uint32_t current) {
    const QColor initial(static_cast<int>(current & 0xFF), static_cast<int>((current >> 8) & 0xFF),
                         static_cast<int>((current >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) |
           static_cast<std::uint32_t>(chosen.green()) << 8 |
           static_cast<std::uint32_t>(chosen.blue()) << 16;
}

void setPropertyChoosers(PropertyChoosers* choosers) {
    installed() = choosers;
}

PropertyChoosers& propertyChoosers() {
    static PropertyChoosers defaults;
    return installed() != nullptr ? *installed() : defaults;
}

} // namespace postvane
