// theme_images: see theme_images.h.
#include "theme/theme_images.h"

#include "theme/theme_resources.h"

#include <QFile>

namespace postvane {

namespace {

// Registers the resources first so paths under ":/" resolve; a missing file gives a null pixmap.
QPixmap themePixmap(const QString& name) {
    registerThemeResources();
    const QString path = QStringLiteral(":/postvane/theme/") + name;
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

QPixmap toolbarStrip() {
    return themePixmap(QStringLiteral("toolbar.png"));
}

QIcon accountIcon(int id) {
    if (id < 200 || id > 202) return {};
    QIcon icon;
    for (const int size : {16, 32}) {
        const QPixmap pixmap = themePixmap(QStringLiteral("account_%1_%2.png").arg(id).arg(size));
        // A size whose file is missing is skipped; when both are missing the icon stays null.
        if (!pixmap.isNull()) icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace postvane
