/*
 * Collects facts about the running computer and program into newline-separated "Name: value"
 * lines, and shows them in a modal, read-only dialog whose Copy button puts the text on the
 * clipboard. systemInformationText asks os-release, uname, the environment, sysconf and Qt's
 * screen list afresh on each call. showSystemInfo builds the text once, when the dialog opens.
 * Each helper gives a placeholder ("unknown", "-", "none") instead of failing, so the text always
 * has the same fourteen lines.
 */
#include "ui/system_info_dialog.h"

#include "platform/file_system.h"
#include "platform/program_info.h"
#include "ui/dialog_texts.h"
#include "ui/gui_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace postvane {
namespace {

// PRETTY_NAME of os-release ("Debian GNU/Linux 12 (bookworm)"), quotes removed.
QString distributionName() {
    // The first file that can be read and holds a PRETTY_NAME line wins. A file without that line
    // falls through to the next path, and "unknown" comes only when neither path gives one.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const std::optional<std::string> content = fs::readWholeFile(path);
        if (!content)
            continue;
        for (const QString& line : QString::fromUtf8(content->c_str()).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("PRETTY_NAME=")))
                continue;
            // 12 is the length of "PRETTY_NAME=". trimmed() also drops the trailing carriage
            // return of a file with CR LF line ends.
            QString value = line.mid(12).trimmed();
            // Quotes are removed only when both ends carry the same one: "\"Debian\"" gives
            // Debian, while a lone opening quote is kept.
            if (value.size() >= 2 &&
                (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
                value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return QStringLiteral("unknown");
}

// An unset or empty variable shows as "-", so the line never ends blank.
QString environmentValue(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QStringLiteral("-") : value;
}

QString memoryText() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 when it cannot tell, so any non-positive value gives "unknown".
    if (pages <= 0 || pageSize <= 0)
        return QStringLiteral("unknown");
    // Total RAM is pages times page size in MiB, rounded. For example, 4,194,304 pages of 4,096
    // bytes give 16384 MB.
    const double megabytes = double(pages) * double(pageSize) / (1024.0 * 1024.0);
    return QStringLiteral("%1 MB").arg(qRound64(megabytes));
}

QString screensText() {
    QStringList screens;
    // There is one entry per screen, with its pixel size and rounded logical DPI, e.g. "1920 x
    // 1080 at 96 dpi".
    for (const QScreen* screen : QGuiApplication::screens())
        screens << QStringLiteral("%1 x %2 at %3 dpi")
                       .arg(screen->size().width())
                       .arg(screen->size().height())
                       .arg(qRound(screen->logicalDotsPerInch()));
    return screens.isEmpty() ? QStringLiteral("none") : screens.join(QStringLiteral(", "));
}

} // namespace

QString systemInformationText() {
    utsname system{};
    // When uname fails, the struct stays zeroed and every field it feeds shows "unknown" rather
    // than empty text.
    const bool haveSystem = uname(&system) == 0;
    const auto field = [&](const char* value) {
        return haveSystem ? QString::fromLocal8Bit(value) : QStringLiteral("unknown");
    };
    QStringList lines;
    lines << QStringLiteral("Operating system: %1").arg(distributionName())
          << QStringLiteral("Kernel: %1 %2").arg(field(system.sysname), field(system.release))
          << QStringLiteral("Kernel build: %1").arg(field(system.version))
          << QStringLiteral("Machine: %1").arg(field(system.machine))
          << QStringLiteral("Computer name: %1").arg(field(system.nodename))
          << QStringLiteral("Desktop: %1").arg(environmentValue("XDG_CURRENT_DESKTOP"))
          << QStringLiteral("Session: %1").arg(environmentValue("XDG_SESSION_TYPE"))
          << QStringLiteral("Qt: %1 (%2)")
                 .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName())
          << QStringLiteral("Screens: %1").arg(screensText())
          << QStringLiteral("Processors: %1").arg(std::thread::hardware_concurrency())
          << QStringLiteral("Memory: %1").arg(memoryText())
          << QStringLiteral("Program: %1 %2")
                 .arg(QString::fromLatin1(kProgramName), QString::fromLatin1(kProgramVersion))
          << QStringLiteral("Program folder: %1")
                 .arg(QFile::decodeName(fs::programFolder().c_str()))
          << QStringLiteral("Texts: UTF-8");
    return lines.join(QLatin1Char('\n'));
}

void showSystemInfo(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("System Information"));
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // All widgets are children of the stack-allocated dialog and are deleted with it after exec
    // returns, so the Copy lambda's text pointer lives as long as the button that calls it.
    auto* text = new QPlainTextEdit(systemInformationText(), &dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(toQString(dialogText(DialogText::Close)), QDialogButtonBox::RejectRole);
    // Close is the default button, so Enter closes the dialog. Copy has the action role and never
    // closes it.
    close->setDefault(true);
    QObject::connect(copy, &QPushButton::clicked, &dialog,
                     [text] { QGuiApplication::clipboard()->setText(text->toPlainText()); });
    // Only the reject role ends exec. Copy stays an action that leaves the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(560, 360);
    dialog.exec();
}

} // namespace postvane
