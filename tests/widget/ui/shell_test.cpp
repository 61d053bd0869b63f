// What the dialogs hand to the shell: the about box's link and donate button, the
// help manual, and the help error when the manual is missing. Every address lands
// in a catcher instead of a browser.
#include "platform/program_info.h"
#include "ui/about_box.h"
#include "ui/context_help.h"
#include "ui/dialog_texts.h"
#include "ui/help_opener.h"
#include "ui/shell_open.h"

#include "modal_helper.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace postvane;

class ShellCatcher : public QObject {
    Q_OBJECT
public:
    ShellCatcher() {
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~ShellCatcher() override {
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void opensAddressesAndFiles() {
        ShellCatcher shell;
        QVERIFY(openWithShell("https://postvane.example.org/help"));
        QVERIFY(openWithShell("/tmp/Caf\xE9 list.txt")); // a code-page name
        QVERIFY(!openWithShell(""));
        QCOMPARE(shell.opened.size(), 2);
        QCOMPARE(shell.opened[0], QUrl("https://postvane.example.org/help"));
        QCOMPARE(shell.opened[1],
                 QUrl::fromLocalFile(QString::fromUtf8("/tmp/Caf\xC3\xA9 list.txt")));
    }

    void aboutBoxLinkAndDonateOpenWithTheShell() {
        ShellCatcher shell;
        AboutBox box(nullptr, programAboutInfo());
        box.show();
        QTest::mouseClick(box.linkLine(), Qt::LeftButton);
        QTest::mouseClick(box.donateButton(), Qt::LeftButton);
        QCOMPARE(shell.opened.size(), 2);
        QCOMPARE(shell.opened[0], QUrl(kWebAddress));
        QVERIFY(shell.opened[1].toString().startsWith(kWebAddress));
        QVERIFY(box.isVisible());
        QTest::mouseClick(box.closeButton(), Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void opensAnExistingManual() {
        ShellCatcher shell;
        QTemporaryDir folder;
        const QString path = folder.filePath("Manual.HTML");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(openHelp(nullptr, path.toStdString()), 1);
        QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(helpType(), std::string("HTML"));
        QCOMPARE(openHelp(nullptr, ""), 0);
    }

    void missingManualShowsTheHelpErrorWithTheLowerCasedName() {
        ShellCatcher shell;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        test::whenModalAppears<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(openHelp(nullptr, "/no/such/folder/PostVane.HTML"), 0);
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(text.contains("postvane.html"));
        QVERIFY(!text.contains("%helpfile%"));
        QVERIFY(!caption.isEmpty());
        QCOMPARE(icon, QMessageBox::Information);
    }

    // No program takes the manual (no handler for files and no xdg-open on the
    // path): the question offers a viewer; OK opens its page, Cancel nothing.
    void manualNobodyCanOpenAsksWhetherToGetAViewer_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void manualNobodyCanOpenAsksWhetherToGetAViewer() {
        QFETCH(bool, ok);
        ShellCatcher shell;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QTemporaryDir noPrograms;
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", noPrograms.path().toLocal8Bit());
        QTemporaryDir folder;
        const QString path = folder.filePath("postvane.html");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
        test::whenModalAppears<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        const int result = openHelp(nullptr, path.toStdString());
        qputenv("PATH", savedPath);
        QCOMPARE(result, 0);
        QCOMPARE(text, QString::fromStdString(helpText(HelpText::MissingViewer)));
        QCOMPARE(caption, QString::fromStdString(helpText(HelpText::ErrorCaption)));
        QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(shell.opened,
                 ok ? QList<QUrl>{QUrl(QString::fromLatin1(kHelpViewerPage))} : QList<QUrl>{});
    }

    // Every other "open with the desktop" says so when nothing takes the file
    // or address (the about box's link and donate button, the log file).
    void whatNothingCanOpenIsReported() {
        ShellCatcher shell;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QTemporaryDir noPrograms;
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", noPrograms.path().toLocal8Bit());
        QString text;
        test::whenModalAppears<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        const bool opened = openWithShellOrReport(nullptr, "/tmp/mailout.log");
        qputenv("PATH", savedPath);
        QVERIFY(!opened);
        QCOMPARE(text, QString("No program on this computer could open /tmp/mailout.log."));
        QVERIFY(openWithShellOrReport(nullptr, "https://postvane.example.org/"));
        QCOMPARE(shell.opened, QList<QUrl>{QUrl("https://postvane.example.org/")});
    }

    void manualSitsBesideTheProgram() {
        const QString path = QString::fromStdString(helpManualPath());
        QCOMPARE(QFileInfo(path).fileName(), QString("postvane.html"));
        QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
    }

    void contextHelpIsAPaleYellowPopupBesideTheMouse() {
        QWidget owner;
        owner.show();
        QWidget* popup = showContextHelp(&owner, "Sends the selected message\r\nto every address");
        QVERIFY(popup != nullptr);
        QCOMPARE(popup->pos(), QCursor::pos() + QPoint(25, 25));
        QCOMPARE(popup->palette().color(QPalette::Window), QColor(255, 255, 224));
        QCOMPARE(popup->palette().color(QPalette::WindowText), QColor(Qt::black));
        auto* label = qobject_cast<QLabel*>(popup);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QString("Sends the selected message\nto every address"));

        QPointer<QWidget> first = popup;
        QPointer<QWidget> second = showContextHelp(&owner, "Another hint");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QTest::keyClick(second, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
        QVERIFY(showContextHelp(&owner, "") == nullptr);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
