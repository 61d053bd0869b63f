#include "ui/ui_resources.h"

#include <QFile>

// The resources of a static library must be registered by name, outside any namespace.
static void registerUiResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(ui_resources);
        return true;
    }();
    (void)registered;
}

namespace postvane {
namespace {

// "#100" names resource 100, as the callers write resource numbers.
QString resourceName(const QString& name) {
    return name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
}

QPixmap loadResource(const QString& folder, const QString& name) {
    registerUiResources();
    const QString bare = resourceName(name);
    if (bare.isEmpty() || bare.contains(QLatin1Char('/')))
        return {};
    const QString path = QStringLiteral(":/postvane/%1/%2.png").arg(folder, bare);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

QPixmap programBitmap(const QString& name) {
    return loadResource(QStringLiteral("bitmaps"), name);
}

QPixmap programIconPixmap(const QString& name, int size) {
    // A size drawn for itself looks better than a scaled one.
    QPixmap pixmap =
        loadResource(QStringLiteral("icons"), QStringLiteral("%1_%2").arg(name).arg(size));
    if (pixmap.isNull())
        pixmap = loadResource(QStringLiteral("icons"), name);
    if (pixmap.isNull() || pixmap.size() == QSize(size, size))
        return pixmap;
    return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        const QPixmap pixmap = programIconPixmap(QStringLiteral("postvane"), size);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace postvane
